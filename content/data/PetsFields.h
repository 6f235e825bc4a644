#pragma once
// The whole-file records of dragons.json and eyes.json and their JSON readers.

#include <string>

#include "content/data/ContentData.h"
#include "content/data/JsonRead.h"

namespace grimward::json_read {

struct DragonsFile {
  std::string schema;
  DragonsData dragons;
};
struct EyesFile {
  std::string schema;
  EyesData eyes;
};

bool Fields(Obj& o, PetTuning& t);
bool Fields(Obj& o, PetStationData& s);
bool Fields(Obj& o, DragonPetData& p);
bool Fields(Obj& o, DragonBoltData& b);
bool Fields(Obj& o, DragonsFile& f);
bool Fields(Obj& o, EyePetData& p);
bool Fields(Obj& o, EyeBeamData& b);
bool Fields(Obj& o, EyesFile& f);

}  // namespace grimward::json_read
