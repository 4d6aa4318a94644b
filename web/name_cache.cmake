# Writes the app folder's service worker with its cache named by a hash of
# every other file of the folder, and the list of those files to keep: any
# change to the site is a new service worker, and the installed app fetches
# the new files.
#   cmake -DSITE=<app folder> -DTEMPLATE=<sw.js.in> -P name_cache.cmake
file(GLOB files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 SITE_HASH "${all}")
# Every file of the folder is kept for offline use, as a list for the worker.
set(SITE_FILES "'./'")
foreach(f IN LISTS files)
  string(APPEND SITE_FILES ", './${f}'")
endforeach()
string(SUBSTRING "${SITE_HASH}" 0 16 SITE_HASH)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
