# Fails when po/quillmont.pot is stale (its texts are not exactly those the sources hold now) or
# when a po/LANG.po holds a text the template no longer has (obsolete "#~" entries do not count),
# or when a .po does not pass msgfmt --check.
#   cmake -DSOURCE_DIR=... -DXGETTEXT=... -DMSGCMP=... -DMSGFMT=... -DWORK_DIR=... -P check_po.cmake
set(fresh "${WORK_DIR}/fresh.pot")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DOUTPUT=${fresh}
                        -DXGETTEXT=${XGETTEXT} -P ${SOURCE_DIR}/po/make_pot.cmake
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not make the template again")
endif()

set(template "${SOURCE_DIR}/po/quillmont.pot")
set(failed FALSE)
# msgcmp DEF REF fails when REF has a text DEF lacks; both ways round, the two hold the same.
execute_process(COMMAND ${MSGCMP} --use-untranslated -N ${template} ${fresh}
                RESULT_VARIABLE missing ERROR_VARIABLE missing_says)
if(NOT missing EQUAL 0)
  message(SEND_ERROR "po/quillmont.pot lacks texts the sources hold; run make pot:\n${missing_says}")
  set(failed TRUE)
endif()
execute_process(COMMAND ${MSGCMP} --use-untranslated -N ${fresh} ${template}
                RESULT_VARIABLE extra ERROR_VARIABLE extra_says)
if(NOT extra EQUAL 0)
  message(SEND_ERROR "po/quillmont.pot holds texts the sources no longer have; run make pot:\n${extra_says}")
  set(failed TRUE)
endif()

file(GLOB po_files "${SOURCE_DIR}/po/*.po")
foreach(po ${po_files})
  execute_process(COMMAND ${MSGCMP} --use-untranslated -N ${fresh} ${po}
                  RESULT_VARIABLE stale ERROR_VARIABLE stale_says)
  if(NOT stale EQUAL 0)
    message(SEND_ERROR "${po} holds texts the sources no longer have (msgmerge it with the template):\n${stale_says}")
    set(failed TRUE)
  endif()
  execute_process(COMMAND ${MSGFMT} --check --output-file=/dev/null ${po}
                  RESULT_VARIABLE bad ERROR_VARIABLE bad_says)
  if(NOT bad EQUAL 0)
    message(SEND_ERROR "${po} does not pass msgfmt --check:\n${bad_says}")
    set(failed TRUE)
  endif()
endforeach()
file(REMOVE "${fresh}")
if(failed)
  message(FATAL_ERROR "the translations are not current")
endif()
