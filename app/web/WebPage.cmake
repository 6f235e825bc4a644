# The page: the program linked for WebAssembly with WebGL 2 and its data files packed beside it;
# app/web/index.html starts it (scripts/web.sh puts them in one folder).
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set_target_properties(grimward PROPERTIES SUFFIX ".js")
target_link_options(grimward PRIVATE
  "SHELL:-s ASYNCIFY=1" "SHELL:-s ASYNCIFY_STACK_SIZE=131072" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2" "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_font}@${web_font}"
  "SHELL:--exclude-file *app_settings*")
