# Copies Debian's jQuery (libjs-jquery) into the fixed-layout EPUB template of
# the program folder, where the e-book pages load it as jquery.js.
# Run with -DTEMPLATE_DIR=<program folder>/epubTemplate/FixedlayoutTemplate.
set(jquery /usr/share/javascript/jquery/jquery.min.js)
if(NOT EXISTS ${jquery})
  message(WARNING "${jquery} is missing (run scripts/install-deps): fixed-layout EPUB export fails without it")
  return()
endif()
file(COPY_FILE ${jquery} ${TEMPLATE_DIR}/OEBPS/jquery.js)
