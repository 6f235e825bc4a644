#pragma once
// Pictures of the home scene's panels for the record: with GRIMWARD_SCREENS set to a folder,
// a test that calls Shot writes what it just drew there as NAME.png. Without it nothing is
// written, so the suite never depends on a folder.

#include <cstdlib>
#include <string>

#include "app/desktop/Window.h"

inline void Shot(const std::string& name, int width, int height) {
  const char* dir = std::getenv("GRIMWARD_SCREENS");
  if (!dir || !*dir) return;
  grimward::SavePng(std::string(dir) + "/" + name + ".png", width, height);
}
