# Removes the ".keep" files from a copied program folder. They exist only so
# that git keeps the template's empty folders; the folders stay, and no book
# made from the template carries the files.
# Run with -DFOLDER=<program folder>.
file(GLOB_RECURSE keep_files LIST_DIRECTORIES false "${FOLDER}/.keep")
if(keep_files)
  file(REMOVE ${keep_files})
endif()
