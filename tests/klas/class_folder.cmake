# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A class folder made by the real trainer, read by the supervisor's program.
#
#   cmake -DRUNNER=<hapmolen-scenario> -DPROGRAM=<hapmolen-begeleider> -DSOURCE_DIR=<tests/klas>
#         -DWORK_DIR=<scratch folder> [-DPDFTOTEXT=<pdftotext>] [-DMODE=regen] -P class_folder.cmake
#
# Without a screen (no DISPLAY), as a school's script runs it: --pdf must find its own way.
#
# The scenarios of class/ run one after the other in one folder (sessions on several days, a
# finished set, a pupil without sessions); the hand-made files of awkward/ join them (a key
# with a blank, an accented name, a torn log and trail, empty files, INI files that are no
# pupil's). The tables the program writes must equal expected/, the folder's bytes must be as
# before, and the program's errors must come with a Dutch message and their exit status.
# MODE=regen writes the tables to expected/ instead of comparing.
cmake_minimum_required(VERSION 3.25)

set(class "${WORK_DIR}/klas")
set(out "${WORK_DIR}/uit")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${out}")

file(GLOB scenarios "${SOURCE_DIR}/class/*.scn")
list(SORT scenarios)
foreach(scenario IN LISTS scenarios)
  execute_process(COMMAND "${RUNNER}" --folder "${class}" "${scenario}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE transcript ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${scenario} failed (${status}):\n${transcript}\n${errors}")
  endif()
endforeach()
file(GLOB awkward "${SOURCE_DIR}/awkward/*")
file(COPY ${awkward} DESTINATION "${class}")

# Every file's name and hash, so a write of any kind shows.
function(fingerprint folder into)
  file(GLOB files LIST_DIRECTORIES true "${folder}/*")
  list(SORT files)
  set(text "")
  foreach(f IN LISTS files)
    if(IS_DIRECTORY "${f}")
      string(APPEND text "${f} folder\n")
    else()
      file(SHA256 "${f}" hash)
      string(APPEND text "${f} ${hash}\n")
    endif()
  endforeach()
  set(${into} "${text}" PARENT_SCOPE)
endfunction()
fingerprint("${class}" before)

# Runs the program; fails unless its exit status is `expected_status` and, for a failure,
# standard error holds `expected_error`.
function(run expected_status expected_error)
  execute_process(COMMAND "${PROGRAM}" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "${ARGN}: exit ${status}, not ${expected_status}\n${stdout}\n${stderr}")
  endif()
  if(NOT expected_error STREQUAL "")
    string(FIND "${stderr}" "${expected_error}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${ARGN}: no \"${expected_error}\" in:\n${stderr}")
    endif()
  endif()
  set(stdout "${stdout}" PARENT_SCOPE)
endfunction()

function(compare actual expected)
  if(MODE STREQUAL "regen")
    configure_file("${actual}" "${expected}" COPYONLY)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${actual}" "${expected}"
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ "${actual}" text)
    message(FATAL_ERROR "${actual} differs from ${expected}:\n${text}")
  endif()
endfunction()

run(0 "" --map "${class}" --csv klas "${out}/klas.csv")
compare("${out}/klas.csv" "${SOURCE_DIR}/expected/klas.csv")
run(0 "" --csv sommen "${out}/sommen.csv" --map "${class}")
compare("${out}/sommen.csv" "${SOURCE_DIR}/expected/sommen.csv")
run(0 "" --map "${class}" --csv zetten "${out}/zetten.csv")
compare("${out}/zetten.csv" "${SOURCE_DIR}/expected/zetten.csv")
# "-" is standard output, byte for byte the file.
run(0 "" --map "${class}" --csv klas -)
file(READ "${SOURCE_DIR}/expected/klas.csv" expected_klas)
if(NOT MODE STREQUAL "regen" AND NOT stdout STREQUAL expected_klas)
  message(FATAL_ERROR "--csv klas - wrote:\n${stdout}")
endif()
if(EXISTS "${WORK_DIR}/-" OR EXISTS "${CMAKE_CURRENT_BINARY_DIR}/-")
  message(FATAL_ERROR "--csv klas - made a file named \"-\"")
endif()

# A folder without pupils is no error: the header alone.
file(MAKE_DIRECTORY "${WORK_DIR}/leeg")
run(0 "" --map "${WORK_DIR}/leeg" --csv klas "${out}/leeg.csv")
file(READ "${out}/leeg.csv" text HEX)
file(READ "${SOURCE_DIR}/expected/klas.csv" expected HEX LIMIT 320)
string(FIND "${expected}" "0d0a" header_end)
math(EXPR header_end "${header_end} + 4")
string(SUBSTRING "${expected}" 0 ${header_end} header)
if(NOT text STREQUAL header)
  message(FATAL_ERROR "a folder without pupils gives more than the header: ${text}")
endif()

# What fails says why, in Dutch, with its exit status.
run(1 "De klasmap bestaat niet" --map "${WORK_DIR}/nergens" --csv klas "${out}/x.csv")
run(1 "kan niet geschreven worden" --map "${class}" --csv klas "${out}/geen/map/x.csv")
# The replay cannot read what it is to replay: 2, a bad folder included.
run(2 "De klasmap bestaat niet" --map "${WORK_DIR}/nergens" --naspelen janVri)
run(2 "Er is geen leerling met de sleutel \"nonaam\"" --map "${class}" --naspelen nonaam)
run(1 "kan niet geschreven worden" --map "${class}" --csv klas "${out}")
run(2 "Onbekend argument: --cvs" --map "${class}" --cvs klas "${out}/x.csv")
run(2 "Na --csv hoort \"klas\", \"sommen\" of \"zetten\"" --map "${class}" --csv leerlingen "${out}/x.csv")
run(2 "Na --csv hoort" --map "${class}" --csv klas)
run(0 "" --map "${class}" --advies)
string(FIND "${stdout}" "janVri: " at)
if(at EQUAL -1)
  message(FATAL_ERROR "--advies does not name janVri:\n${stdout}")
endif()
run(0 "" --map "${class}" --advies janVri)
run(1 "Er is geen leerling met de sleutel" --map "${class}" --advies nergens)
run(2 "Na --advies hoort hoogstens" --map "${class}" --advies janVri pietBak)
run(2 "Na --map hoort een map" --csv klas "${out}/x.csv" --map)
run(0 "" --help)
string(FIND "${stdout}" "--csv klas|sommen|zetten BESTAND" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--help does not name --csv:\n${stdout}")
endif()
run(0 "" -platform offscreen --version)
if(NOT stdout MATCHES "^hapmolen-begeleider [0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version: ${stdout}")
endif()

# The printed pages, read back as text: the overview, and a page for each pupil with its sums.
if(PDFTOTEXT)
  function(pdf_text pdf into)
    execute_process(COMMAND "${PDFTOTEXT}" -layout "${pdf}" - RESULT_VARIABLE status
                    OUTPUT_VARIABLE text)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "pdftotext ${pdf} failed")
    endif()
    # Ligatures such as "ff" come back as one character.
    string(REPLACE "ﬀ" "ff" text "${text}")
    set(${into} "${text}" PARENT_SCOPE)
  endfunction()
  function(expect_in text what)
    foreach(needle IN LISTS ARGN)
      string(FIND "${text}" "${needle}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${what}: no \"${needle}\" in:\n${text}")
      endif()
    endforeach()
  endfunction()

  run(0 "" --map "${class}" --pdf "${out}/klas.pdf")
  pdf_text("${out}/klas.pdf" text)
  expect_in("${text}" "the class's pages" "Klasoverzicht" "Anna Maria Öztürk" "Jan de Vries"
            "klaar" "eigen sommenbestand andere.hpm" "Piet Bakker"
            "Gemaakte sommen" "95 : 4" "Nog geen sommen gemaakt." "Eff1")
  # pdftotext ends every page with a form feed.
  string(ASCII 12 form_feed)
  string(REPLACE "${form_feed}" "" without "${text}")
  string(LENGTH "${text}" with_length)
  string(LENGTH "${without}" without_length)
  math(EXPR page_breaks "${with_length} - ${without_length}")
  if(NOT page_breaks EQUAL 8)
    message(FATAL_ERROR
            "${page_breaks} pages, not an overview, the class's mistakes and one for each of 6 pupils")
  endif()

  run(0 "" --map "${class}" --pdf "${out}/anna.pdf" --leerling "anna Özt")
  pdf_text("${out}/anna.pdf" text)
  expect_in("${text}" "a pupil's page" "Anna Maria Öztürk" "100 : 7" "Sleutel anna Özt")
  string(FIND "${text}" "Klasoverzicht" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "one pupil's page holds the overview:\n${text}")
  endif()

  # The overview alone: the class's name and its legend, the class's mistakes, no pupil's page.
  run(0 "" --map "${class}" --pdf "${out}/overzicht.pdf" --overzicht)
  pdf_text("${out}/overzicht.pdf" text)
  expect_in("${text}" "the overview alone" "Klasoverzicht klas" "blad 1 van 1" "Uitleg"
            "Jan de Vries" "Fouten klas" "De tien sommen die het vaakst fout gingen")
  string(FIND "${text}" "Gemaakte sommen" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the overview alone holds a pupil's page:\n${text}")
  endif()
else()
  message(STATUS "no pdftotext (poppler-utils): the PDF's text is not checked")
endif()
run(1 "Er is geen leerling met de sleutel \"nonaam\"" --map "${class}" --pdf "${out}/x.pdf"
    --leerling nonaam)
run(1 "kan niet geschreven worden" --map "${class}" --pdf "${out}/geen/map/x.pdf")
run(2 "--leerling hoort bij --pdf" --map "${class}" --csv klas "${out}/x.csv" --leerling janVri)
run(2 "Geef --leerling of --overzicht, niet allebei." --map "${class}" --pdf "${out}/x.pdf"
    --overzicht --leerling janVri)

fingerprint("${class}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the class folder changed:\nbefore:\n${before}\nafter:\n${after}")
endif()
