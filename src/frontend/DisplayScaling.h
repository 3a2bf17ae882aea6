// Display scaling. The game is laid out for 640 x 960 base units; the platform shows the scene
// through a view (scene units) onto a port (window pixels) and draws the GUI layer at its own
// size. Start-up sets the ratio globals (GameInitStandard); these routines follow a switch
// between window and full screen. The layout only ever shrinks to fit a small GUI layer; it is
// never enlarged.
#pragma once

namespace nubo {

class Game;

// View, port and drawing surface from the GUI layer's size of the moment, then the ratios.
void GameInitStandardFullScale(Game& game);
// `g_GameRatioX` and `g_GameRatioY` from the GUI layer's size, never above 1.
void GameCalculationRatio(Game& game);
// Switches between window and full screen, rescales the view and sets the GUI layer to the
// view's size. The action of the menu's full-screen button and of F11 and Alt+Enter.
void GameToggleFullScreen(Game& game);

}  // namespace nubo
