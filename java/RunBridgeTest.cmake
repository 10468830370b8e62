# Runs the bridge driver in a JVM, in a fresh working folder whose entries point into the
# content tree: the data root and the settings store are both the current directory.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB _entries RELATIVE "${CONTENT}" "${CONTENT}/*")
foreach(entry ${_entries})
  file(CREATE_LINK "${CONTENT}/${entry}" "${WORK}/${entry}" SYMBOLIC)
endforeach()

set(_env env)
if(PRELOAD)
  list(APPEND _env "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E ${_env} "${JAVA}" -Xcheck:jni -cp "${JAR}"
          org.quillon.Tandrellite.BridgeDriver "${LIBRARY}" "${PROBE}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE _rc
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _out)
message("${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "bridge driver failed (${_rc})")
endif()
# -Xcheck:jni reports misuse of JNI as warnings and goes on; here it fails the test.
if(_out MATCHES "(WARNING|FATAL ERROR) in native method")
  message(FATAL_ERROR "JNI misuse reported by the JVM")
endif()
