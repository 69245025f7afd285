#pragma once

// The game: its record, the rules and the computer opponent.
#include "ComputerDemano.h"
#include "ComputerKeep.h"
#include "ComputerSelect.h"
#include "ComputerTurn.h"
#include "DadexWork.h"
#include "Demano.h"
#include "Dice.h"
#include "GameStart.h"
#include "Judge.h"
#include "RecordNumbers.h"
#include "Scoring.h"
#include "SideChange.h"
