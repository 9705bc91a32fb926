# Writes the translation template: every text the sources hand to the catalogue, gathered by
# xgettext from the C++ files under src/ (each file that marks no text adds nothing; the
# screenshots program is left out).
#   cmake -DSOURCE_DIR=<repo> -DOUTPUT=<file.pot> -DXGETTEXT=<xgettext> -P po/make_pot.cmake
# The keywords are the catalogue's calls (platform/core/catalogue.h): tr, trc (context first),
# trn (singular, plural), N_ and NC_ for texts in tables. The header is kept without the date, so
# that a template made again from the same sources is the same file.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
# The screenshot scenes find the game's buttons by their translated words; they add no text.
list(FILTER sources EXCLUDE REGEX "^src/screenshots/")
list(SORT sources)
set(list_file "${OUTPUT}.files")
string(REPLACE ";" "\n" lines "${sources}")
file(WRITE "${list_file}" "${lines}\n")
execute_process(
  COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
          --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2 --keyword=N_
          --keyword=NC_:1c,2 --package-name=quillmont --msgid-bugs-address=games@quillmont.game
          --sort-by-file --omit-header --files-from=${list_file} --output=${OUTPUT}.body
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result)
file(REMOVE "${list_file}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${result})")
endif()
file(READ "${OUTPUT}.body" body)
file(REMOVE "${OUTPUT}.body")
file(WRITE "${OUTPUT}" "# The texts of Quillmont, for translators: copy this file to po/LANG.po (msginit does it).
# Keep every {place} as it is (the game fills it in; move it where your sentence needs it).
# Amounts are filled in as \"$5.00\" in every language: the game's money is dollars.
msgid \"\"
msgstr \"\"
\"Project-Id-Version: quillmont\\n\"
\"Report-Msgid-Bugs-To: games@quillmont.game\\n\"
\"Language: \\n\"
\"MIME-Version: 1.0\\n\"
\"Content-Type: text/plain; charset=UTF-8\\n\"
\"Content-Transfer-Encoding: 8bit\\n\"
\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"

${body}")
