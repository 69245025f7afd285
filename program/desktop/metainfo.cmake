# Writes the AppStream metainfo from its template: the release is the project's version,
# and the board in play is the screenshot when the web address it is published at is
# known. Software centres take screenshots only from the web, so without an address the
# metainfo has none. Included by the build; also runs on its own:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<out> -DVERSION=<x.y.z> [-DSCREENSHOT_URL=<https://...>]
#         -P metainfo.cmake
if(SCREENSHOT_URL)
  if(NOT SCREENSHOT_URL MATCHES "^https?://")
    message(FATAL_ERROR "the screenshot's address must be a web address: ${SCREENSHOT_URL}")
  endif()
  set(SCREENSHOTS "<screenshots>
    <screenshot type=\"default\">
      <caption>The board in play: the two score sheets, the five dice and two of them marked to throw again</caption>
      <image>${SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
else()
  set(SCREENSHOTS "<!-- No screenshot: configure with -DDADEX_SCREENSHOT_URL=<web address of docs/board-in-play.png> -->")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
