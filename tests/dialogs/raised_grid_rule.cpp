// SPDX-License-Identifier: GPL-3.0-or-later
#include "raised_grid_rule.h"

#include "board_painter.h"

#include <QImage>
#include <QSizeF>
#include <cmath>
#include <cstddef>
#include <sstream>

namespace korvel {

namespace {

// Measures a raised grid pixel by pixel and words each departure from its rule as a text. RunsOf
// cuts one device row or column into runs of equal kind, and Pattern joins their kinds into a
// string. RaisedGridFaults first compares that string with the expected order, and only when it
// matches finds runs by index to check widths and places. Runs count in device pixels, while the
// wanted places are device-independent, so Middle converts between them.
struct Run {
    char kind;
    int first;
    int length;
};

// White, light edge, dark edge or anything else.
char KindOf(QRgb pixel) {
    const QColor colour(pixel);
    if (colour == Qt::white) {
        return '.';
    }
    if (colour == BoardPainter::gridLight) {
        return 'l';
    }
    // A blended or foreign colour becomes a run of its own kind, so it breaks the pattern and is
    // reported.
    return colour == BoardPainter::gridDark ? '#' : '?';
}

// The runs of equal pixels along device row `line` (across) or down device column `line`.
std::vector<Run> RunsOf(const QImage& image, bool across, int line) {
    std::vector<Run> runs;
    const int length = across ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const char kind = KindOf(across ? image.pixel(i, line) : image.pixel(line, i));
        if (runs.empty() || runs.back().kind != kind) {
            // Starts at length 0 because the line after the branch counts this pixel too.
            runs.push_back({kind, i, 0});
        }
        ++runs.back().length;
    }
    return runs;
}

std::string Pattern(const std::vector<Run>& runs) {
    std::string pattern;
    for (const Run& run : runs) {
        pattern += run.kind;
    }
    return pattern;
}

// In device-independent pixels.
double Middle(const Run& run, double ratio) {
    // Dividing by 2.0 keeps the half pixel: a run from 10 of length 3 has its middle at 11.5 for
    // ratio 1.
    return (run.first + run.length / 2.0) / ratio;
}

} // namespace

std::vector<std::string> RaisedGridFaults(DrawingSurface& picture, int n) {
    const QImage& image = picture.buffer();
    const double ratio = image.devicePixelRatio();
    // Rounded to whole device pixels: at ratio 2 an edge is 6 wide and a gap 2.
    const int edgeWidth = static_cast<int>(std::lround(3 * ratio));
    const int gapWidth = static_cast<int>(std::lround(ratio));
    const QSizeF interior = picture.interiorSize();
    std::string expected;
    for (int c = 0; c < n; ++c) {
        // Four runs for each cell, so two cells read ".l.#.l.#".
        expected += ".l.#";
    }
    std::vector<std::string> faults;
    for (const bool across : {true, false}) {
        // The cell's length in the direction of reading; the next value is its length across,
        // which places the line itself.
        const double along = (across ? interior.width() : interior.height()) / n;
        const double between = (across ? interior.height() : interior.width()) / n;
        for (int k = 1; k <= n; ++k) {
            const std::string name = (across ? "row " : "column ") + std::to_string(k);
            const auto line = static_cast<int>(std::floor((k - 0.5) * between * ratio));
            std::vector<Run> runs = RunsOf(image, across, line);
            // The last dark edge may stop short of the picture's edge.
            if (runs.size() == expected.size() + 1 && runs.back().kind == '.') {
                runs.pop_back();
            }
            if (Pattern(runs) != expected) {
                faults.push_back(name + " reads " + Pattern(runs) + " for " + expected);
                // The indices below hold only for a matching pattern, which guarantees 4 * n runs.
                continue;
            }
            for (int c = 0; c < n; ++c) {
                const Run& joint = runs[static_cast<std::size_t>(4 * c)];
                // The white before the first cell is the picture's margin, not a gap between two
                // cells, so its width is free.
                if (c > 0 && joint.length != gapWidth) {
                    faults.push_back(name + ": " + std::to_string(joint.length) +
                                     " device pixels of white between cells " + std::to_string(c) +
                                     " and " + std::to_string(c + 1));
                }
                const Run& light = runs[static_cast<std::size_t>(4 * c + 1)];
                const Run& dark = runs[static_cast<std::size_t>(4 * c + 3)];
                // With cells of 25 pixels the first cell's edges belong at 27 - 25 = 2 and at 23;
                // a middle may be off by one device pixel, which is 0.5 at ratio 2.
                const double lightWanted = c * along + 2;
                const double darkWanted = (c + 1) * along - 2;
                if (light.length != edgeWidth || dark.length != edgeWidth ||
                    std::abs(Middle(light, ratio) - lightWanted) > 1 / ratio ||
                    std::abs(Middle(dark, ratio) - darkWanted) > 1 / ratio) {
                    std::ostringstream fault;
                    fault << name << ", cell " << c + 1 << ": light edge " << light.length
                          << " device pixels wide at " << Middle(light, ratio) << " for "
                          << lightWanted << ", dark edge " << dark.length << " at "
                          << Middle(dark, ratio) << " for " << darkWanted;
                    faults.push_back(fault.str());
                }
            }
        }
    }
    return faults;
}

} // namespace korvel
