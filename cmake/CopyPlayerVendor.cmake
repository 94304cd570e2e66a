# Copies the browser build of the page-turn library, with its licence, from
# the npm install in programfiles/web into the program folder's template.
# Run with -DWEB_DIR=<programfiles/web> -DTEMPLATE_DIR=<program folder>/template.
set(package_dir ${WEB_DIR}/node_modules/page-flip)
set(target_dir ${TEMPLATE_DIR}/assets/vendor/page-flip)
# Every player page loads it and the publisher ships it with each book: a
# build without it would make books that lack a file, so the build stops.
if(NOT EXISTS ${package_dir}/dist/js/page-flip.browser.js)
  message(FATAL_ERROR "page-flip is not installed in ${WEB_DIR}: run scripts/install-deps, then build again "
                      "(the book player turns its pages with it)")
endif()
file(MAKE_DIRECTORY ${target_dir})
file(COPY ${package_dir}/dist/js/page-flip.browser.js ${package_dir}/LICENSE ${package_dir}/package.json
     DESTINATION ${target_dir})
