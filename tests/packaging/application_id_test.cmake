# cmake -P: the application id derived from home page addresses.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/ApplicationId.cmake)

# -DADDRESS=...: derive that one only (the test of refused addresses).
if(DEFINED ADDRESS)
    tecleon_application_id(id "${ADDRESS}")
    message(STATUS "${id}")
    return()
endif()

function(expect address wanted)
    tecleon_application_id(id "${address}")
    if(NOT id STREQUAL wanted)
        message(SEND_ERROR "${address}: got \"${id}\", wanted \"${wanted}\"")
    endif()
endfunction()

expect("https://tecleon.example.org/" "org.example.tecleon")
expect("http://tecleon.example.org" "org.example.tecleon")
expect("HTTPS://Tecleon.Example.ORG/curso/" "org.example.tecleon")
expect("https://www.tecleon.es/" "es.tecleon")
expect("https://user@tecleon.example.org:8443/x?y#z" "org.example.tecleon")
expect("https://curso-de-mecanografia.example.org/" "org.example.curso_de_mecanografia")
expect("https://3d.example.org/" "org.example._3d")
expect("https://tecleon.example.org./" "org.example.tecleon")
