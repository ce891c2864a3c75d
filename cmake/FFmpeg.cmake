# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The FFmpeg the media reader links, as one target: zentiq_ffmpeg (alias
# Zentiq::FFmpeg), carrying the include directories and the libraries.
#
#   -DZENTIQ_FFMPEG=minimal  (default) our own build of Debian's FFmpeg source,
#                            static, with the demuxers, parsers and bitstream
#                            filters but no protocols, no demuxer that opens
#                            other files or URLs, and only the decoders that
#                            stream analysis needs to give the same answers
#   -DZENTIQ_FFMPEG=system   Debian's shared libavformat, libavcodec, libavutil
#
# The minimal build comes from the source package that scripts/ffmpeg-source.sh
# fetches with apt into ZENTIQ_FFMPEG_SOURCE_CACHE. Without it there, the
# system's FFmpeg is used instead. docs/ffmpeg.md has the reasons and figures.

set(ZENTIQ_FFMPEG minimal CACHE STRING "The FFmpeg the reader links: minimal or system")
set_property(CACHE ZENTIQ_FFMPEG PROPERTY STRINGS minimal system)
if(NOT ZENTIQ_FFMPEG MATCHES "^(minimal|system)$")
    message(FATAL_ERROR "ZENTIQ_FFMPEG is minimal or system, not '${ZENTIQ_FFMPEG}'")
endif()

if(DEFINED ENV{ZENTIQ_FFMPEG_SOURCE_CACHE})
    set(zentiq_ffmpeg_cache_default $ENV{ZENTIQ_FFMPEG_SOURCE_CACHE})
else()
    set(zentiq_ffmpeg_cache_default ${PROJECT_SOURCE_DIR}/.cache/ffmpeg-source)
endif()
set(ZENTIQ_FFMPEG_SOURCE_CACHE ${zentiq_ffmpeg_cache_default} CACHE PATH
    "Where scripts/ffmpeg-source.sh puts Debian's FFmpeg source package")

# Stream analysis decodes a few frames for what neither the container nor a
# parser gives. Each decoder here changes something the viewer shows when it
# is left out: a picture's size and its pixels' shape where only the bitstream
# has them, the channels and sample rate of some audio, a bitrate. With the
# others left out nothing the viewer shows changes. docs/ffmpeg.md has the
# files and values that settled the list.
set(ZENTIQ_FFMPEG_DECODERS
    h264 hevc mpeg1video mpeg2video flv dvvideo
    aac aac_latm flac dca
    mjpeg png bmp webp tiff jpeg2000 qoi
    CACHE STRING "The decoders of the minimal FFmpeg")

# Demuxers that read names of other files or URLs from the file, open files
# beside it, or run scripts: their code is not built at all. With the system's
# FFmpeg the reader refuses them by name, or refuses what they open.
set(zentiq_ffmpeg_refused_demuxers
    hls dash concat sdp rtsp rtp sap image2 imf webm_dash_manifest avisynth vapoursynth
    mlv vobsub)

# The source package: the newest .dsc in the cache, and its files with the
# SHA-256 sums it lists (which apt checked against the archive's signed index).
function(zentiq_find_ffmpeg_source)
    file(GLOB dscs ${ZENTIQ_FFMPEG_SOURCE_CACHE}/ffmpeg_*.dsc)
    if(NOT dscs)
        return()
    endif()
    list(SORT dscs COMPARE NATURAL)
    list(GET dscs -1 dsc)
    file(STRINGS ${dsc} lines)
    set(in_sums FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^Checksums-Sha256:")
            set(in_sums TRUE)
        elseif(in_sums AND line MATCHES "^ ([0-9a-f]+) [0-9]+ (.+)$")
            set(sum ${CMAKE_MATCH_1})
            set(name ${CMAKE_MATCH_2})
            if(name MATCHES "\\.orig\\.tar\\.[a-z0-9]+$")
                set(orig ${name})
                set(orig_sum ${sum})
            elseif(name MATCHES "\\.debian\\.tar\\.[a-z0-9]+$")
                set(debian ${name})
                set(debian_sum ${sum})
            endif()
        elseif(in_sums AND NOT line MATCHES "^ ")
            set(in_sums FALSE)
        endif()
    endforeach()
    if(NOT orig OR NOT EXISTS ${ZENTIQ_FFMPEG_SOURCE_CACHE}/${orig})
        return()
    endif()
    get_filename_component(dsc_name ${dsc} NAME_WE)
    set(zentiq_ffmpeg_dsc ${dsc} PARENT_SCOPE)
    set(zentiq_ffmpeg_orig ${ZENTIQ_FFMPEG_SOURCE_CACHE}/${orig} PARENT_SCOPE)
    set(zentiq_ffmpeg_orig_sum ${orig_sum} PARENT_SCOPE)
    if(debian AND EXISTS ${ZENTIQ_FFMPEG_SOURCE_CACHE}/${debian})
        set(zentiq_ffmpeg_debian ${ZENTIQ_FFMPEG_SOURCE_CACHE}/${debian} PARENT_SCOPE)
        set(zentiq_ffmpeg_debian_sum ${debian_sum} PARENT_SCOPE)
    endif()
endfunction()

# Debian's patches to FFmpeg, applied in the order of their series file: the
# minimal build is then the source Debian's own packages are built from. The
# debian tarball is checked against its sum before anything is taken from it.
function(zentiq_ffmpeg_patch_command out)
    if(NOT zentiq_ffmpeg_debian)
        message(WARNING "No Debian tarball next to ${zentiq_ffmpeg_dsc}: "
                        "FFmpeg is built without Debian's patches")
        return()
    endif()
    file(SHA256 ${zentiq_ffmpeg_debian} sum)
    if(NOT sum STREQUAL zentiq_ffmpeg_debian_sum)
        message(FATAL_ERROR "${zentiq_ffmpeg_debian} does not have the SHA-256 its .dsc "
                            "lists; remove it and run scripts/ffmpeg-source.sh again")
    endif()
    set(dir ${CMAKE_BINARY_DIR}/ffmpeg/debian-${sum})
    if(NOT EXISTS ${dir}/debian/patches)
        file(ARCHIVE_EXTRACT INPUT ${zentiq_ffmpeg_debian} DESTINATION ${dir}
             PATTERNS debian/patches)
    endif()
    set(command)
    if(EXISTS ${dir}/debian/patches/series)
        file(STRINGS ${dir}/debian/patches/series series REGEX "^[^#]")
        find_program(ZENTIQ_PATCH patch REQUIRED)
        foreach(entry IN LISTS series)
            # An entry may carry patch options after the name; Debian's have none.
            string(REGEX REPLACE "[ \t].*" "" entry "${entry}")
            if(entry)
                list(APPEND command COMMAND ${ZENTIQ_PATCH} -p1 --forward --quiet
                     -i ${dir}/debian/patches/${entry})
            endif()
        endforeach()
    endif()
    if(command)
        list(REMOVE_AT command 0)
        set(${out} PATCH_COMMAND ${command} PARENT_SCOPE)
    endif()
endfunction()

set(ZENTIQ_FFMPEG_PREBUILT "" CACHE PATH
    "The minimal FFmpeg as another build directory of this tree installed it (its ffmpeg/install), linked instead of building it again")

function(zentiq_add_minimal_ffmpeg)
    include(ExternalProject)
    find_package(ZLIB REQUIRED)
    find_package(Threads REQUIRED)

    set(prefix ${CMAKE_BINARY_DIR}/ffmpeg/install)
    if(ZENTIQ_FFMPEG_PREBUILT)
        if(NOT EXISTS ${ZENTIQ_FFMPEG_PREBUILT}/lib/libavformat.a)
            message(FATAL_ERROR "ZENTIQ_FFMPEG_PREBUILT: no minimal FFmpeg in ${ZENTIQ_FFMPEG_PREBUILT}")
        endif()
        set(prefix ${ZENTIQ_FFMPEG_PREBUILT})
    else()
        zentiq_ffmpeg_patch_command(patch)
    endif()
    set(configure_args
        --prefix=${prefix}
        --disable-everything --disable-autodetect --disable-network
        --disable-programs --disable-doc
        --disable-avdevice --disable-avfilter --disable-swscale --disable-swresample
        --disable-postproc
        --enable-static --disable-shared --enable-pic
        # Linked into a shared library of ours, FFmpeg's functions are its
        # own: calls among them need no indirection, and the few tables its
        # inline assembly reaches PC-relative (ff_h264_cabac_tables from
        # hevc_cabac.o) may be so only when they are not exported.
        --extra-cflags=-fvisibility=hidden
        --enable-demuxers --enable-parsers --enable-bsfs
        # MOV and Matroska headers may be zlib-compressed.
        --enable-zlib
        # Nothing here is decoded beyond the few frames stream analysis
        # looks at, so FFmpeg's assembly would save no time worth the
        # assembler's build dependency and its share of the build.
        --disable-x86asm)
    foreach(demuxer IN LISTS zentiq_ffmpeg_refused_demuxers)
        list(APPEND configure_args --disable-demuxer=${demuxer})
    endforeach()
    foreach(decoder IN LISTS ZENTIQ_FFMPEG_DECODERS)
        list(APPEND configure_args --enable-decoder=${decoder})
    endforeach()

    # Under make, the jobserver of the build that runs this one shares its jobs.
    if(CMAKE_GENERATOR MATCHES "Makefiles")
        set(make "$(MAKE)")
    else()
        find_program(ZENTIQ_MAKE NAMES gmake make REQUIRED)
        cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
        set(make ${ZENTIQ_MAKE} -j${cores})
    endif()

    set(libs avformat avcodec avutil)
    set(archives)
    foreach(lib IN LISTS libs)
        list(APPEND archives ${prefix}/lib/lib${lib}.a)
    endforeach()
    if(NOT ZENTIQ_FFMPEG_PREBUILT)
    ExternalProject_Add(zentiq_ffmpeg_build
        URL file://${zentiq_ffmpeg_orig}
        URL_HASH SHA256=${zentiq_ffmpeg_orig_sum}
        DOWNLOAD_EXTRACT_TIMESTAMP TRUE
        PREFIX ${CMAKE_BINARY_DIR}/ffmpeg
        ${patch}
        CONFIGURE_COMMAND <SOURCE_DIR>/configure ${configure_args}
        BUILD_COMMAND ${make}
        INSTALL_COMMAND ${make} install
        BUILD_BYPRODUCTS ${archives}
        LOG_DOWNLOAD TRUE LOG_PATCH TRUE LOG_CONFIGURE TRUE LOG_BUILD TRUE LOG_INSTALL TRUE
        LOG_OUTPUT_ON_FAILURE TRUE)
    endif()

    # libz.a where there is one, so the reader's library needs nothing beyond
    # the C library and libm. Debian's reaches its own globals PC-relative,
    # which links into a shared library only with its symbols kept local
    # (--exclude-libs below). A distribution's package links the system's
    # shared zlib instead, which its security updates reach (debian/rules).
    option(ZENTIQ_FFMPEG_STATIC_ZLIB "Link zlib statically into the reader's library where libz.a is installed" ON)
    if(ZENTIQ_FFMPEG_STATIC_ZLIB)
        find_library(ZENTIQ_ZLIB_STATIC NAMES libz.a)
    endif()
    if(ZENTIQ_FFMPEG_STATIC_ZLIB AND ZENTIQ_ZLIB_STATIC)
        set(zlib ${ZENTIQ_ZLIB_STATIC})
        set(zlib_name libz.a:)
    else()
        set(zlib ZLIB::ZLIB)
        set(zlib_name)
    endif()
    file(MAKE_DIRECTORY ${prefix}/include)
    add_library(zentiq_ffmpeg INTERFACE)
    add_library(Zentiq::FFmpeg ALIAS zentiq_ffmpeg)
    if(TARGET zentiq_ffmpeg_build)
        add_dependencies(zentiq_ffmpeg zentiq_ffmpeg_build)
    endif()
    target_include_directories(zentiq_ffmpeg SYSTEM INTERFACE ${prefix}/include)
    # In the order static linking needs: each library before those it uses
    # (libavformat.pc's Libs.private, less what this configuration leaves out).
    target_link_libraries(zentiq_ffmpeg INTERFACE ${archives} ${zlib} m Threads::Threads)
    # FFmpeg's symbols, and zlib's, stay inside whichever library links them:
    # a shared library of ours exports its own interface, not a copy of
    # FFmpeg's that other libraries in the process could bind to.
    target_link_options(zentiq_ffmpeg INTERFACE
        "LINKER:--exclude-libs,libavformat.a:libavcodec.a:${zlib_name}libavutil.a")
endfunction()

function(zentiq_add_system_ffmpeg)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(ZENTIQ_SYSTEM_FFMPEG QUIET IMPORTED_TARGET
            libavformat libavcodec libavutil)
    endif()
    if(NOT ZENTIQ_SYSTEM_FFMPEG_FOUND)
        return()
    endif()
    add_library(zentiq_ffmpeg INTERFACE)
    add_library(Zentiq::FFmpeg ALIAS zentiq_ffmpeg)
    target_link_libraries(zentiq_ffmpeg INTERFACE PkgConfig::ZENTIQ_SYSTEM_FFMPEG)
    set(ZENTIQ_FFMPEG_USED "system (Debian's shared libraries, libavformat ${ZENTIQ_SYSTEM_FFMPEG_libavformat_VERSION})"
        PARENT_SCOPE)
endfunction()

set(ZENTIQ_FFMPEG_USED)
if(ZENTIQ_FFMPEG STREQUAL "minimal")
    zentiq_find_ffmpeg_source()
    # A prebuilt minimal FFmpeg needs no source: it was built from one already.
    if(zentiq_ffmpeg_orig OR ZENTIQ_FFMPEG_PREBUILT)
        zentiq_add_minimal_ffmpeg()
        if(zentiq_ffmpeg_orig)
            get_filename_component(zentiq_ffmpeg_package ${zentiq_ffmpeg_dsc} NAME_WLE)
            set(ZENTIQ_FFMPEG_USED "minimal (static, built from ${zentiq_ffmpeg_package})")
        else()
            set(ZENTIQ_FFMPEG_USED "minimal (static, prebuilt in ${ZENTIQ_FFMPEG_PREBUILT})")
        endif()
    else()
        message(WARNING "ZENTIQ_FFMPEG=minimal, but Debian's FFmpeg source package is not in "
                        "${ZENTIQ_FFMPEG_SOURCE_CACHE} (scripts/ffmpeg-source.sh fetches it): "
                        "using the system's FFmpeg instead")
    endif()
endif()
if(NOT TARGET zentiq_ffmpeg)
    zentiq_add_system_ffmpeg()
endif()

include(FeatureSummary)
if(TARGET zentiq_ffmpeg)
    add_feature_info(FFmpeg ON "the reader links FFmpeg: ${ZENTIQ_FFMPEG_USED}")
elseif(ZENTIQ_BUILD_VIEWER)
    message(FATAL_ERROR "No FFmpeg for the reader and the viewer (ZENTIQ_BUILD_VIEWER): "
                        "run scripts/ffmpeg-source.sh for the minimal one, or install "
                        "libavformat-dev libavcodec-dev libavutil-dev for the system's, or "
                        "configure with -DZENTIQ_BUILD_VIEWER=OFF")
else()
    add_feature_info(FFmpeg OFF "the reader, which needs FFmpeg: not built")
endif()
