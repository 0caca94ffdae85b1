# orvane_doc_code(DOCUMENT FOLDER): writes the fenced code blocks of a
# Markdown document into FOLDER, each kind in document order: the ```cpp
# blocks into main.cpp, the ```cmake blocks into CMakeLists.txt and the ```sh
# blocks into walk.sh. Indented code is an example and is left out. A
# document whose C++ blocks make up a program can so be built and run as it
# stands (docs/getting-started.md is).
#
# As a script: cmake -DDOCUMENT=... -DFOLDER=... -P OrvaneDocCode.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(orvane_doc_code document folder)
  file(READ ${document} text)
  file(MAKE_DIRECTORY ${folder})
  foreach(kind cpp cmake sh)
    if(kind STREQUAL "cpp")
      set(name main.cpp)
    elseif(kind STREQUAL "cmake")
      set(name CMakeLists.txt)
    else()
      set(name walk.sh)
    endif()
    set(code "")
    set(rest "${text}")
    set(opening "\n```${kind}\n")
    string(LENGTH "${opening}" opening_length)
    while(TRUE)
      string(FIND "${rest}" "${opening}" start)
      if(start EQUAL -1)
        break()
      endif()
      math(EXPR start "${start} + ${opening_length}")
      string(SUBSTRING "${rest}" ${start} -1 rest)
      string(FIND "${rest}" "\n```\n" end)
      if(end EQUAL -1)
        message(FATAL_ERROR "${document}: a ```${kind} block is not closed")
      endif()
      string(SUBSTRING "${rest}" 0 ${end} block)
      if(code STREQUAL "")
        set(code "${block}\n")
      else()
        string(APPEND code "\n${block}\n")
      endif()
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endwhile()
    # Rewritten only when it changes, so that a build compiles it again only
    # then.
    set(old "")
    if(EXISTS ${folder}/${name})
      file(READ ${folder}/${name} old)
    endif()
    if(NOT old STREQUAL code)
      file(WRITE ${folder}/${name} "${code}")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  orvane_doc_code(${DOCUMENT} ${FOLDER})
endif()
