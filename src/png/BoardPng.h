#pragma once

#include <string>

#include "board/CountBoard.h"

namespace tallovik {

// Writes the board panel as the main window shows it (the board renderer's picture, with the
// lock picture; the status bar's band left as the renderer leaves it) to a PNG file. False, with
// the reason in `error`, when the file cannot be written.
bool WriteBoardPng(const CountBoard& board, const std::string& path, std::string& error);

}  // namespace tallovik
