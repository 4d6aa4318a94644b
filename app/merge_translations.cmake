# The desktop entry and the AppStream data with the translations of every
# catalogue (CATALOGUES) merged in: a folder of the catalogues with their
# list (LINGUAS), as msgfmt reads it.
string(REPLACE "|" ";" CATALOGUES "${CATALOGUES}")
file(REMOVE_RECURSE "${PO_DIR}")
file(MAKE_DIRECTORY "${PO_DIR}")
set(linguas "")
foreach(file IN LISTS CATALOGUES)
  get_filename_component(code "${file}" NAME_WE)
  file(COPY_FILE "${file}" "${PO_DIR}/${code}.po")
  string(APPEND linguas "${code}\n")
endforeach()
file(WRITE "${PO_DIR}/LINGUAS" "${linguas}")
execute_process(COMMAND "${MSGFMT}" --desktop --template=${DATA}/pendelbild.desktop.in -d "${PO_DIR}"
                        -o "${OUT_DIR}/pendelbild.desktop" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt could not merge the desktop entry")
endif()
execute_process(COMMAND "${MSGFMT}" --xml --template=${DATA}/de.fachgruppe_physik.pendelbild.metainfo.xml.in
                        -d "${PO_DIR}" -o "${OUT_DIR}/de.fachgruppe_physik.pendelbild.metainfo.xml"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt could not merge the AppStream data")
endif()
