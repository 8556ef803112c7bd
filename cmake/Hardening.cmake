# Release builds, the package's among them, are hardened as Debian hardens
# its packages: checked string and memory functions, stack protection, and
# relocations read-only before main. (PIE is gcc's default on Debian.)
# Sanitizer and fuzzing builds are not Release builds, so this stays out of
# their way.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(-Wl,-z,relro,-z,now)
endif()
