// What a Sheet and a Format handle are inside the library door (book.cpp, format_keys.cpp).
#pragma once

#include <xlsxwriter.h>

#include "platform/xlsx/book.h"

namespace vemo::xlsx {

class Sheet {
public:
    lxw_worksheet* handle;
    Book* book;  // told of a failed write
};

class Format {
public:
    lxw_format* handle;
};

}  // namespace vemo::xlsx
