# Every third-party library comes from Debian's packages (tools/packages.txt).

find_package(PkgConfig REQUIRED)
pkg_check_modules(DEPS REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer SDL2_image glesv2 egl freetype2 harfbuzz fontconfig libcurl libzip
    libpcre2-8 fmt libsecret-1 openssl)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

add_library(drumvale_third_party INTERFACE)
target_link_libraries(drumvale_third_party INTERFACE
    PkgConfig::DEPS Boost::json pugixml::pugixml Threads::Threads)
target_include_directories(drumvale_third_party SYSTEM INTERFACE /usr/include/tsl)
target_compile_definitions(drumvale_third_party INTERFACE
    BOOST_ASIO_NO_DEPRECATED GLM_FORCE_CXX17 GLM_ENABLE_EXPERIMENTAL)
