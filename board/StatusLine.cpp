#include <cstdio>

#include "Screen.h"

const char* const throw_label[2] = {"1st:", "2nd:"};

void DispKai(DadexWork* w, short k) {
    DispText(w, THROW_LABEL_X, status_y(w), throw_label[k], BLACK, GREEN);
}

// The counter has room for three digits: the round is shown modulo 1000.
void DispCount(DadexWork* w, short n) {
    char text[16];
    std::snprintf(text, sizeof text, "Game%3d", n % 1000);
    DispText(w, COUNTER_X, status_y(w), text, BLACK, GREEN);
}
