#pragma once

#include "GraphicInfo.h"

// The one drawing facade of the program, set by main before the game starts.
extern vorda::GraphicInfo* ginfo;

// The game's entry: configures the record, draws the board of an unstarted game,
// installs the keyboard listener and the pointer listener that feeds it, and runs the event loop.
// Returns 0 if the loop returns.
int Dadex(vorda::GraphicInfo* info);

// The title animation, called by the window system whenever no event is pending: one
// step of the title fading in over the board, then half a second's pause.
void idle();

// Stops the title animation for good. The window system's own call is installed by
// main with set_title_animation_remover; without one this does nothing.
void remove_title_animation();
void set_title_animation_remover(void (*remover)());

// Drops the keys typed and the taps and clicks made while the game's result was shown, so that
// the final board stays in view until the player presses a key or taps after it. Each front end
// installs its own call with set_typed_keys_discarder; without one this does nothing.
void discard_typed_keys();
void set_typed_keys_discarder(void (*discarder)());
