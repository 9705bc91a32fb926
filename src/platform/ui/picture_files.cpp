#include "platform/ui/picture_files.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

namespace qm::ui {

namespace {

// Pictures are decoded as the bytes B, G, R, A: SDL's ARGB8888 on a little-endian machine.
static_assert(SDL_PIXELFORMAT_BGRA32 == SDL_PIXELFORMAT_ARGB8888,
              "pictures are decoded as B,G,R,A bytes, which is ARGB8888 only on little-endian");

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

SDL_Surface* newPictureSurface(int width, int height, std::string& error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) error = std::string("no memory for the picture: ") + SDL_GetError();
  return s;
}

SDL_Surface* readPng(FILE* file, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file)) {
    error = image.message;
    return nullptr;
  }
  image.format = PNG_FORMAT_BGRA;
  SDL_Surface* s = newPictureSurface(int(image.width), int(image.height), error);
  if (!s) {
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
    error = image.message;
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// libjpeg reports a broken file by calling error_exit, which must not return: it jumps back
// into readJpeg with the message kept.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// No C++ object with a destructor lives in this function: longjmp would skip it.
SDL_Surface* readJpeg(FILE* file, std::string& error) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  SDL_Surface* volatile surface = nullptr;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    SDL_FreeSurface(surface);
    error = errors.message;
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // libjpeg-turbo writes B, G, R and an opaque alpha byte straight into the surface's rows.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  surface = newPictureSurface(int(info.output_width), int(info.output_height), error);
  if (!surface) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  auto* pixels = static_cast<JSAMPLE*>(surface->pixels);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + std::ptrdiff_t(info.output_scanline) * surface->pitch;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

}  // namespace

SDL_Surface* loadPictureFile(const std::string& file, std::string& error) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  unsigned char head[sizeof kPngSignature] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::rewind(f);
  SDL_Surface* picture = nullptr;
  if (got >= sizeof kPngSignature && std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0) {
    picture = readPng(f, error);
  } else if (got >= sizeof kJpegSignature &&
             std::memcmp(head, kJpegSignature, sizeof kJpegSignature) == 0) {
    picture = readJpeg(f, error);
  } else {
    error = "not a PNG or JPEG picture";
  }
  std::fclose(f);
  return picture;
}

bool savePngFile(SDL_Surface* surface, const std::string& file, std::string& error) {
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  SDL_Surface* bytes =
      SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  if (!bytes) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(bytes->w);
  image.height = png_uint_32(bytes->h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // libpng removes a file it could not finish.
  const bool written =
      png_image_write_to_file(&image, file.c_str(), 0, bytes->pixels, bytes->pitch, nullptr);
  if (!written) error = image.message;
  SDL_FreeSurface(bytes);
  return written;
}

}  // namespace qm::ui
