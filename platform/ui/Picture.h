// Pictures read from files (map pictures, help pictures): JPEG through libjpeg, every other format
// (bitmaps, PNG, ...) through Qt's image readers.
#pragma once

#include <QImage>

#include <string>

// False, with the image left as it was, when the file can't be read or is no picture.
bool LoadPicture(const std::string& path, QImage& image);
