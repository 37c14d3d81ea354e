/*
 * Turns a picture into a GIF file in two steps that are called in order. toGifPalette reduces it
 * to at most 255 colours and one transparent entry: it lays partial pixels over a matte, counts
 * the colours, picks a palette by median cut and dithers onto it. writeGif then builds the whole
 * file in memory, with lzw packing the pixels through CodeWriter, and stores it. The steps share
 * nothing but the indexed image, whose colour table marks the transparent index by an alpha of 0.
 */
#include "artwork/gifwriter.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace art {
namespace {

struct Colour {
  int c[3];
  int count;
};

// A run of neighbouring entries in the colour list, end excluded. measure fills in the rest: the
// channel that spreads widest, its spread and the pixels held.
struct Box {
  int begin, end;  // range in the colour list
  int widest = 0;
  int range = 0;
  long pixels = 0;
};

void measure(const std::vector<Colour>& cs, Box& b) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  b.pixels = 0;
  for (int i = b.begin; i < b.end; ++i) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], cs[i].c[k]);
      hi[k] = std::max(hi[k], cs[i].c[k]);
    }
    b.pixels += cs[i].count;
  }
  b.widest = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[b.widest] - lo[b.widest]) b.widest = k;
  b.range = hi[b.widest] - lo[b.widest];
}

// Starts with one box around all colours and splits until there are maxColours boxes or none can
// be split. A split sorts only its own range, so the other boxes stay valid. Each box yields one
// colour.
std::vector<QRgb> medianCut(std::vector<Colour> cs, int maxColours) {
  std::vector<Box> boxes;
  if (cs.empty()) return {};
  Box first{0, int(cs.size())};
  measure(cs, first);
  boxes.push_back(first);
  while (int(boxes.size()) < maxColours) {
    // Split the box that spreads widest, weighted a little by how many pixels it holds.
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < int(boxes.size()); ++i) {
      const Box& b = boxes[i];
      // A box of one colour cannot be split, and leaving it out also keeps both halves of a split
      // non-empty.
      if (b.end - b.begin < 2 || b.range == 0) continue;
      const double score = double(b.range) * std::sqrt(double(b.pixels));
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    if (best < 0) break;
    Box b = boxes[best];
    const int k = b.widest;
    std::sort(cs.begin() + b.begin, cs.begin() + b.end,
              [k](const Colour& x, const Colour& y) { return x.c[k] < y.c[k]; });
    // The cut falls where half the pixels are reached, not half the colours. With counts 5, 1, 1
    // the half is 3, so the first colour alone forms the lower box. Stopping before the last entry
    // leaves the upper box at least one.
    long half = b.pixels / 2, run = 0;
    int cut = b.begin + 1;
    for (int i = b.begin; i < b.end - 1; ++i) {
      run += cs[i].count;
      cut = i + 1;
      if (run >= half) break;
    }
    Box lo{b.begin, cut}, hi{cut, b.end};
    measure(cs, lo);
    measure(cs, hi);
    boxes[best] = lo;
    boxes.push_back(hi);
  }
  std::vector<QRgb> palette;
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0};
    double n = 0;
    for (int i = b.begin; i < b.end; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += double(cs[i].c[k]) * cs[i].count;
      n += cs[i].count;
    }
    // The mean is weighted by pixel count, so frequent colours pull the entry towards them; adding
    // 0.5 rounds it.
    palette.push_back(qRgb(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)));
  }
  return palette;
}

// Squared distance with green weighing most and red least. On a tie the lower index wins.
int nearest(const std::vector<QRgb>& palette, int r, int g, int b) {
  int best = 0;
  long bestD = -1;
  for (int i = 0; i < int(palette.size()); ++i) {
    const long dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
    const long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// Packs codes of varying width, lowest bit first, into sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  void put(int code, int bits) {
    // Fewer than 8 bits are left over between calls, so even a 12-bit code needs 19 at most and
    // fits. The 9-bit code 256 gives a byte 0 and leaves a single 1 bit for the next one.
    acc_ |= quint32(code) << nbits_;
    nbits_ += bits;
    while (nbits_ >= 8) {
      byte(acc_ & 0xFF);
      acc_ >>= 8;
      nbits_ -= 8;
    }
  }
  QByteArray finish() {
    // The last bits go out as a byte padded with zeros.
    if (nbits_ > 0) byte(acc_ & 0xFF);
    acc_ = 0;
    nbits_ = 0;
    flushBlock();
    out_.append('\0');  // block terminator
    return out_;
  }

 private:
  void byte(quint32 b) {
    block_.append(char(b));
    if (block_.size() == 255) flushBlock();
  }
  void flushBlock() {
    // An empty block would be written as length 0, which a reader takes for the end of the data.
    if (block_.isEmpty()) return;
    out_.append(char(block_.size()));
    out_.append(block_);
    block_.clear();
  }
  quint32 acc_ = 0;
  int nbits_ = 0;
  QByteArray block_, out_;
};

// Grows the longest string already in the table, and writes its code once the next pixel does not
// continue it. The pixels 7 7 7 give 256 (clear), 7, 258 and 257 (end), where 258 stands for the
// pair 7 7.
QByteArray lzw(const QImage& indexed) {
  constexpr int kMinCodeSize = 8;
  constexpr int kClear = 1 << kMinCodeSize;
  constexpr int kEnd = kClear + 1;
  // next[code][pixel] is the code of the longer string. Added codes start at 258, so 0 can mean
  // that there is none.
  std::vector<std::array<quint16, 256>> next(4096);
  const auto reset = [&] {
    for (auto& n : next) n.fill(0);
  };
  reset();
  CodeWriter w;
  int codeSize = kMinCodeSize + 1;
  int maxCode = kEnd;
  w.put(kClear, codeSize);
  int cur = -1;
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* row = indexed.constScanLine(y);
    for (int x = 0; x < indexed.width(); ++x) {
      const int v = row[x];
      if (cur < 0) {
        cur = v;
      } else if (next[cur][v]) {
        cur = next[cur][v];
      } else {
        w.put(cur, codeSize);
        next[cur][v] = quint16(++maxCode);
        // Entry 512 no longer fits 9 bits and may be the next code written, so the width grows as
        // soon as it is added.
        if (maxCode >= (1 << codeSize)) ++codeSize;
        // Codes may not exceed 12 bits. The clear code still goes out at the old width; only then
        // do table and width start again. The current pixel carries over as the start of the next
        // string.
        if (maxCode == 4095) {
          w.put(kClear, codeSize);
          reset();
          codeSize = kMinCodeSize + 1;
          maxCode = kEnd;
        }
        cur = v;
      }
    }
  }
  if (cur >= 0) w.put(cur, codeSize);
  w.put(kEnd, codeSize);
  return w.finish();
}

// Low byte first, as GIF wants it: 300 becomes 2C 01.
void put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}

}  // namespace

// Pixels with an alpha below 128 become the transparent index; the others become opaque, mixed
// with the matte by their alpha.
QImage toGifPalette(const QImage& image, const QColor& matte) {
  const QImage src = image.convertToFormat(QImage::Format_ARGB32);
  const int w = src.width(), h = src.height();
  // Opaque colours after laying partial pixels over the matte.
  std::vector<int> rgb(size_t(w) * h * 3);
  std::vector<bool> clear(size_t(w) * h);
  QHash<QRgb, int> histogram;
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = qAlpha(row[x]);
      const size_t i = size_t(y) * w + x;
      clear[i] = a < 128;
      // Adding 127 rounds to the nearest value: black at alpha 128 over white gives 32512 / 255,
      // that is 127.
      const auto over = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
      const int r = over(qRed(row[x]), matte.red()), g = over(qGreen(row[x]), matte.green()),
                b = over(qBlue(row[x]), matte.blue());
      rgb[i * 3] = r;
      rgb[i * 3 + 1] = g;
      rgb[i * 3 + 2] = b;
      if (!clear[i]) ++histogram[qRgb(r, g, b)];
    }
  }
  std::vector<Colour> colours;
  for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
    colours.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});
  // QHash gives its keys in an order that can change from run to run. Sorting makes the same
  // picture yield the same palette.
  std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) {
    return std::lexicographical_compare(a.c, a.c + 3, b.c, b.c + 3);
  });
  // 255 and not 256, to leave room for the transparent entry appended below.
  const std::vector<QRgb> palette = medianCut(colours, 255);

  QImage out(w, h, QImage::Format_Indexed8);
  QList<QRgb> table(palette.begin(), palette.end());
  const int transparent = int(table.size());
  table.append(qRgba(0, 0, 0, 0));
  out.setColorTable(table);
  // Error diffusion (Floyd-Steinberg, damped) hides the steps of gradients.
  std::vector<double> err(size_t(w + 2) * 2 * 3, 0.0);
  // Two rows are enough, as error reaches only the next line; row & 1 picks one. The x + 1 makes
  // room for columns -1 and w, so the edges need no checks.
  const auto e = [&](int row, int x, int k) -> double& { return err[(size_t(row & 1) * (w + 2) + x + 1) * 3 + k]; };
  const double damp = 0.8;
  for (int y = 0; y < h; ++y) {
    uchar* line = out.scanLine(y);
    for (int x = -1; x <= w; ++x)
      for (int k = 0; k < 3; ++k) e(y + 1, x, k) = 0;
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (clear[i]) {
        line[x] = uchar(transparent);
        // A clear pixel neither uses nor passes on error, so the shape's edge is not tinted by
        // what lies beyond it.
        continue;
      }
      int c[3];
      for (int k = 0; k < 3; ++k) c[k] = std::clamp(int(std::lround(rgb[i * 3 + k] + e(y, x, k))), 0, 255);
      const int idx = palette.empty() ? 0 : nearest(palette, c[0], c[1], c[2]);
      line[x] = uchar(idx);
      const int got[3] = {qRed(palette[idx]), qGreen(palette[idx]), qBlue(palette[idx])};
      for (int k = 0; k < 3; ++k) {
        // An error of 10 is damped to 8 and shared as 3.5 to the right and 1.5, 2.5 and 0.5 below.
        const double d = (c[k] - got[k]) * damp;
        e(y, x + 1, k) += d * 7 / 16;
        e(y + 1, x - 1, k) += d * 3 / 16;
        e(y + 1, x, k) += d * 5 / 16;
        e(y + 1, x + 1, k) += d * 1 / 16;
      }
    }
  }
  return out;
}

// Returns false for an image that is not indexed, for more than 256 colours, and when the file
// cannot be opened or fully written.
bool writeGif(const QImage& indexed, const QString& path) {
  if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256) return false;
  const QList<QRgb> table = indexed.colorTable();
  int transparent = -1;
  for (int i = 0; i < table.size(); ++i)
    if (qAlpha(table[i]) == 0) transparent = i;

  QByteArray b("GIF89a");
  put16(b, indexed.width());
  put16(b, indexed.height());
  b.append(char(0xF7));  // global colour table of 256 entries, 8 bits per primary
  b.append('\0');        // background colour index
  b.append('\0');        // no aspect ratio
  // The header promises 256 entries, so a shorter table is filled up with black.
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    b.append(char(qRed(c)));
    b.append(char(qGreen(c)));
    b.append(char(qBlue(c)));
  }
  if (transparent >= 0) {  // graphic control extension: the transparent index
    b.append(char(0x21));
    b.append(char(0xF9));
    b.append(char(4));
    b.append(char(0x01));
    put16(b, 0);
    b.append(char(transparent));
    b.append('\0');
  }
  b.append(char(0x2C));  // image descriptor
  put16(b, 0);
  put16(b, 0);
  put16(b, indexed.width());
  put16(b, indexed.height());
  b.append('\0');  // no local table, not interlaced
  b.append(char(8));  // LZW minimum code size
  b.append(lzw(indexed));
  b.append(char(0x3B));  // trailer

  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(b) == b.size() && f.flush();
}

}  // namespace art
