// The library holds only the compiled-in resources listed in CMakeLists.txt.
