# Writes OUT, a C++ source whose EmbeddedAssetFiles() returns the bytes of each named file of
# DIR under its name, so a program carries the data it was built with.
#   cmake -DDIR=assets -DNAMES=maps.json,pools.json -DOUT=EmbeddedAssets.cpp -P EmbedFiles.cmake
string(REPLACE "," ";" files "${NAMES}")
set(arrays "")
set(entries "")
set(index 0)
# 16 bytes a line (CMake's expressions have no counted repeat).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 row)
foreach(name IN LISTS files)
  file(READ "${DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
  # A trailing zero keeps an empty file's array legal.
  string(APPEND arrays "// ${name}\nconst unsigned char k${index}[] = {\n    ${bytes}0};\n")
  string(APPEND entries
         "  files.emplace(\"${name}\", std::string(reinterpret_cast<const char*>(k${index}), ${size}));\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by cmake/EmbedFiles.cmake from the data folder at build time: edit the data files.
#include <map>
#include <string>

namespace grimward {

namespace {
${arrays}}  // namespace

std::map<std::string, std::string> EmbeddedAssetFiles() {
  std::map<std::string, std::string> files;
${entries}  return files;
}

}  // namespace grimward
")
file(WRITE "${OUT}" "${text}")
