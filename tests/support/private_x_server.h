/*
 * Starts an Xvfb for one test and ends it with the object. After construction either Display holds
 * a name such as ":99" or Problem says why there is none.
 */
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        // Past the last folder this exceeds the size and ends the loop.
        start = end + 1;
    }
    return false;
}

// A private X server: -displayfd lets it choose a free display and tell us its number.
class PrivateXServer {
  public:
    PrivateXServer() {
        if (!OnPath("Xvfb")) {
            problem_ = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Gone with the test, even when the test is killed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string fd = std::to_string(fds[1]);
            // The write end of the pipe stays open across exec under the same number, which is
            // what Xvfb is given.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                   "-screen", "0", "1280x1024x24", static_cast<char*>(nullptr));
            // Reached only if exec failed; _exit skips the exit handlers copied from the test.
            _exit(127);
        }
        // While the parent kept this end open, read would see no end of file if Xvfb died early.
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c;
        while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            problem_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
    }
    ~PrivateXServer() {
        // kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }
    // Recognised by the start of the constructor's message, so the two texts must change together.
    bool Missing() const { return problem_.rfind("Xvfb is not installed", 0) == 0; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};
