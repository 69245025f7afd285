#pragma once

// The categories of a sheet: 1 to 6 the faces, then the named hands.
constexpr short ESCALERA = 7;
constexpr short FUL = 8;
constexpr short POCA = 9;
constexpr short GRANDE = 10;
constexpr short SECOND_GRANDE = 11;
