# Checks the built manual: it exists, and its text holds the title page, the contents and the
# Russian headings and words as they were written.
if(NOT EXISTS "${PDF}")
  message(FATAL_ERROR "no manual at ${PDF}")
endif()
execute_process(COMMAND ${PDFTOTEXT} -enc UTF-8 "${PDF}" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pdftotext failed on ${PDF}")
endif()
# Lines may wrap anywhere: compare with every run of white space as one blank.
string(REGEX REPLACE "[ \t\r\n\f]+" " " text "${text}")
foreach(expected "Велиста" "Руководство пользователя" "Содержание" "Пользователи и пароли"
                 "Не могу открыть файл помощи!" "Проверить обновление" "базальную температуру")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual's text lacks \"${expected}\"")
  endif()
endforeach()
