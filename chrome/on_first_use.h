#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window the learner opens now and then: made the first time it is asked for and kept for the
// rest of the run (its place, size and choices with it), so that start-up neither builds it nor
// holds its widgets and pictures in memory.
template <typename Window>
class OnFirstUse {
  public:
    explicit OnFirstUse(std::function<std::unique_ptr<Window>()> make) : make_(std::move(make)) {}

    Window& operator*() {
        if (!window_) window_ = make_();
        return *window_;
    }
    Window* operator->() { return &**this; }
    // Null until first asked for.
    Window* IfMade() const { return window_.get(); }

  private:
    std::function<std::unique_ptr<Window>()> make_;
    std::unique_ptr<Window> window_;
};
