# zubrix_sources(<variable> <folder>...): every .cpp file below the folders.
function(zubrix_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# zubrix_layer(<name> <folder> [EXCEPT <subfolder>] [ON <layer>...] [USES <library>...])
#
# The library zubrix_<name>, made of all sources below the folder. It stands ON lower layers, which its
# users see too, and USES third-party libraries, which they don't.
function(zubrix_layer name folder)
    cmake_parse_arguments(LAYER "" "EXCEPT" "ON;USES" ${ARGN})
    zubrix_sources(sources ${folder})
    if(LAYER_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "/${folder}/${LAYER_EXCEPT}/")
    endif()
    list(TRANSFORM LAYER_ON PREPEND zubrix_)
    if(NOT sources)
        add_library(zubrix_${name} INTERFACE)
        target_link_libraries(zubrix_${name} INTERFACE ${LAYER_ON})
        return()
    endif()
    add_library(zubrix_${name} STATIC ${sources})
    target_link_libraries(zubrix_${name} PUBLIC ${LAYER_ON} PRIVATE ${LAYER_USES})
endfunction()
