#include "Screen.h"

const char* const who[2] = {"Player", "Computer"};

// The side to move has its name on red, the other on white.
void Turn(DadexWork* w, short s) {
    for (short i = PLAYER; i <= COMPUTER; i++) Turn_sub(w, i, BLACK, i == s ? RED : WHITE);
}

void Turn_sub(DadexWork* w, short s, unsigned int ink, unsigned int paper) {
    DispText(w, w->name_x[s - 1], name_y(w), who[s - 1], ink, paper);
}
