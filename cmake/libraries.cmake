find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(system REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_mixer glesv2 freetype2 libjpeg libpng
    bullet lua5.4-c++ libqrencode re2
    libcurl libcrypto zlib libzip pugixml libsecret-1 fmt)

add_library(third_party INTERFACE)
target_link_libraries(third_party INTERFACE PkgConfig::system tinygltf Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(third_party INTERFACE GLM_FORCE_LEFT_HANDED)
