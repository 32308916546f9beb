add_compile_options(-Wall -Wextra -Wpedantic -Wfloat-conversion -Wno-missing-field-initializers -Werror)
# Lengths must come out the same on every processor, so no fused multiply-add.
add_compile_options(-ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside std::string, std::vector and std::optional when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# Lets `target` and its users include "<name>/..." from `folder`, without showing them the folder's neighbours.
function(torvik_expose target name folder)
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# The library torvik_<name>, from everything under src/<name>. Further arguments are what it links.
function(torvik_room name)
    cmake_parse_arguments(room "QT" "" "" ${ARGN})
    set(folder ${PROJECT_SOURCE_DIR}/src/${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources MATCHES "\\.cpp")
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
        list(APPEND sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    add_library(torvik_${name} STATIC ${sources})
    torvik_expose(torvik_${name} ${name} ${folder})
    target_link_libraries(torvik_${name} ${room_UNPARSED_ARGUMENTS})
    set_target_properties(torvik_${name} PROPERTIES AUTOMOC ${room_QT} AUTOMOC_PATH_PREFIX ON)
endfunction()

# Builds every file under `folder` into `target`; builtInFile() reads them.
function(torvik_embed_folder target folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
    set(output ${PROJECT_BINARY_DIR}/built_in_data.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed.cmake)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUTPUT=${output} -P ${script}
        DEPENDS ${files} ${script}
        COMMENT "Embedding the starter files")
    target_sources(${target} PRIVATE ${output})
    set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
endfunction()
