/*
 * Holds the table of games and creates their windows on demand. A game's position in the table is
 * also its slot in windows_, so Window can pair the two by one index.
 */
#include "game_list.h"

#include "game_windows.h"
#include "tfjuegoagua.h"
#include "tfletraescurridiza.h"
#include "tfletranavegante.h"

// Built once, at the first call. The lambdas capture nothing, which lets them convert to the plain
// function pointer make.
const std::array<Game, kGameCount>& AllGames() {
    static const std::array<Game, kGameCount> games{{
        {QStringLiteral("&Lluvia de letras..."), QStringLiteral("TFJuegoAgua"),
         [](GameParts& parts) -> std::unique_ptr<GameForm> {
             return std::make_unique<TFJuegoAgua>(parts.Words(), parts.random, parts.cues,
                                                  parts.activeLayout());
         }},
        {QStringLiteral("Juego de la letra na&vegante..."), QStringLiteral("TFLetraNavegante"),
         [](GameParts& parts) -> std::unique_ptr<GameForm> {
             return std::make_unique<TFLetraNavegante>(parts.random, parts.cues,
                                                       parts.activeLayout());
         }},
        {QStringLiteral("Juego de la letra escurridi&za..."), QStringLiteral("TFLetraEscurridiza"),
         [](GameParts& parts) -> std::unique_ptr<GameForm> {
             return std::make_unique<TFLetraEscurridiza>(parts.random, parts.cues,
                                                         parts.activeLayout());
         }},
    }};
    return games;
}

GameForm& GameWindows::Window(std::size_t game) {
    // at() throws on an index out of range, before the unchecked lookup below; the reference
    // stores the new window in its slot.
    std::unique_ptr<GameForm>& window = windows_.at(game);
    if (!window) window = AllGames()[game].make(parts_);
    return *window;
}

void GameWindows::SetKeyboardLayout(const KeyboardLayout& layout) {
    // Empty slots are skipped: those windows ask activeLayout() when they are made.
    for (const std::unique_ptr<GameForm>& window : windows_)
        if (window) window->SetKeyboardLayout(layout);
}
