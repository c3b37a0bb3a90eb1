# The FM emulator and the HSC player for the browser, compiled from Debian's
# own source packages of the versions the native build links (fetched by
# web.sh into DRAVLEK_DEB_SOURCES, never kept in the repository). Only the
# files the player kit uses, with the settings their configure scripts give.
enable_language(C)
set(DRAVLEK_DEB_SOURCES "" CACHE PATH "Folder holding the unpacked adplug and libbinio source packages")
file(GLOB adplug_dir LIST_DIRECTORIES true ${DRAVLEK_DEB_SOURCES}/adplug-*)
file(GLOB binio_dir LIST_DIRECTORIES true ${DRAVLEK_DEB_SOURCES}/libbinio-*)
if(NOT IS_DIRECTORY "${adplug_dir}/src" OR NOT IS_DIRECTORY "${binio_dir}/src")
  message(FATAL_ERROR "No adplug and libbinio sources in '${DRAVLEK_DEB_SOURCES}': build the site with ./web.sh build")
endif()

# binio.h comes from its template, filled in as configure fills it for this target.
set(ENABLE_STRING 1)
set(ENABLE_IOSTREAM 0)
set(ISO_STDLIB 1)
set(WITH_MATH 1)
set(TYPE_INT "long long")
set(TYPE_FLOAT "double")
set(fm_include ${CMAKE_BINARY_DIR}/fm_include)
configure_file(${binio_dir}/src/binio.h.in ${fm_include}/binio.h @ONLY)
# The player's headers under adplug/, where the native build finds them.
file(GLOB adplug_headers ${adplug_dir}/src/*.h)
file(COPY ${adplug_headers} DESTINATION ${fm_include}/adplug)
file(COPY ${binio_dir}/src/binstr.h ${binio_dir}/src/binfile.h DESTINATION ${fm_include})

add_library(dravlek_fm STATIC
  ${adplug_dir}/src/nukedopl.c
  ${adplug_dir}/src/player.cpp
  ${adplug_dir}/src/hsc.cpp
  ${adplug_dir}/src/fprovide.cpp
  ${adplug_dir}/src/debug.c
  ${binio_dir}/src/binio.cpp
  ${binio_dir}/src/binstr.cpp
  ${binio_dir}/src/binfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adplug_database.cpp)
target_include_directories(dravlek_fm SYSTEM PUBLIC ${fm_include} PRIVATE ${fm_include}/adplug)
target_compile_definitions(dravlek_fm PRIVATE stricmp=strcasecmp)
target_compile_options(dravlek_fm PRIVATE -w -Wno-register)
add_library(PkgConfig::ADPLUG ALIAS dravlek_fm)
