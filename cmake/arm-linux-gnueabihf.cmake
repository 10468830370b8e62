# Cross build for arm Linux with Debian's cross compiler and multiarch libraries
# (libraries of that architecture under /usr/lib/arm-linux-gnueabihf); tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
# pkg-config of this machine must read that architecture's package files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
# GCC's notes that an old release passed some structs differently say nothing about this code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
