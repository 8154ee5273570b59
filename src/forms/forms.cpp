// The resources of this folder are attached to the library by CMake.
