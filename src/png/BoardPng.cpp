/*
 * Renders the board into a temporary bitmap, then saves that bitmap as a PNG file.
 */
#include "png/BoardPng.h"

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "png/PngFile.h"

namespace tallovik {

bool WriteBoardPng(const CountBoard& board, const std::string& path, std::string& error) {
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  if (!WritePngFile(path, panel)) {
    error = "cannot write the board picture " + path;
    return false;
  }
  // On success `error` keeps whatever text it held before the call.
  return true;
}

}  // namespace tallovik
