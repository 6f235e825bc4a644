# grimward_layer(NAME DEPS...): a library of every .cpp under the current folder.
# A layer with no sources yet is an interface library, so the tree builds at every stage.
function(grimward_layer name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} ${GRIMWARD_LIBRARY_KIND} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC grimward_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE grimward_options ${ARGN})
  endif()
endfunction()
