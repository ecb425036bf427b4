/*
 * Turns text into an RGBA strip in two stages. Lines are read in turn, each with its number, and
 * the current section helps decide whether a line is a palette entry or a pixel row; a row's
 * characters are checked at once, so the palette must be known before the rows that use it. Only
 * after the last line are the frames compared, scaled and joined into one picture. An error
 * throws, so a caller gets a whole picture or none.
 */
#pragma once
// Parser for the text pixel-art sources (.px) kept beside the game's PNGs; the format is described
// in docs/pixelart.md. Header-only so that the tests can take it without linking the tool.

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ka {

// A parse failure; the message already names the file and line ("crate.px:12: ...").
class PixelArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The picture a source describes: its frames side by side in one RGBA strip, already scaled.
struct PixelArtImage {
    int width = 0;  // of the whole strip, in output pixels
    int height = 0;
    int frameCount = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA, row-major, top row first

    // No bounds check: x and y must lie inside the strip.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class PixelArtSource {
public:
    static PixelArtImage Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw PixelArtError(path + ": cannot open file");
        }
        std::stringstream text;
        text << in.rdbuf();
        return Parse(text.str(), path);
    }

    static PixelArtImage Parse(const std::string& text, const std::string& fileName)
    {
        PixelArtSource source(fileName);
        std::istringstream lines(text);
        std::string line;
        int lineNumber = 0;
        while (std::getline(lines, line)) {
            ++lineNumber;
            source.ReadLine(StripLine(line), lineNumber);
        }
        return source.Finish(lineNumber);
    }

private:
    enum class Section { None, Palette, Frame };
    struct Frame {
        // Used only in error messages: the line after a "frame" line, or the first row itself when
        // there is none.
        int firstLine = 0;
        std::vector<std::string> rows;
    };

    explicit PixelArtSource(std::string fileName) : _fileName(std::move(fileName))
    {
        // Makes '.' a known character, so rows may use it without a palette entry.
        _palette['.'] = 0x00000000u;
    }

    // Drops the line ending and any indentation or trailing blanks, and '#' comments that start
    // a line; '#' is never a palette character, so a grid row cannot begin with one.
    static std::string StripLine(const std::string& line)
    {
        size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos || line[begin] == '#') {
            return {};
        }
        size_t end = line.find_last_not_of(" \t\r");
        return line.substr(begin, end - begin + 1);
    }

    [[noreturn]] void Fail(int lineNumber, const std::string& message) const
    {
        throw PixelArtError(_fileName + ":" + std::to_string(lineNumber) + ": " + message);
    }

    void ReadLine(const std::string& line, int lineNumber)
    {
        if (line.empty()) {
            return;
        }
        if (line == "palette") {
            if (!_frames.empty()) {
                Fail(lineNumber, "the palette must come before the pixel rows");
            }
            _section = Section::Palette;
            return;
        }
        if (line == "frame") {
            _section = Section::Frame;
            _frames.push_back({lineNumber + 1, {}});
            return;
        }
        // Position 0 makes rfind a plain prefix test. A scale may stand after the rows too, since
        // Finish alone applies it, and the last one wins.
        if (line.rfind("scale ", 0) == 0) {
            ReadScale(line.substr(6), lineNumber);
            return;
        }
        // Trailing blanks are gone, so a blank second character in a longer line means a key with
        // a value: "r ff0000" is an entry, "rrgg" a pixel row.
        bool isEntry = line.size() > 2 && (line[1] == ' ' || line[1] == '\t');
        if (_section == Section::Palette && isEntry) {
            ReadPaletteEntry(line, lineNumber);
            return;
        }
        if (_section != Section::Frame) {
            // A grid without a "frame" line is the one frame of a still picture.
            _section = Section::Frame;
            _frames.push_back({lineNumber, {}});
        }
        ReadRow(line, lineNumber);
    }

    void ReadScale(const std::string& value, int lineNumber)
    {
        int scale = 0;
        std::istringstream in(value);
        // The end-of-text test refuses leftovers: "2.5" reads as 2 and leaves ".5".
        if (!(in >> scale) || !(in >> std::ws).eof() || scale < 1 || scale > 16) {
            Fail(lineNumber, "scale must be a whole number from 1 to 16, got \"" + value + "\"");
        }
        _scale = scale;
    }

    void ReadPaletteEntry(const std::string& line, int lineNumber)
    {
        char key = line[0];
        if (key == '.') {
            Fail(lineNumber, "'.' is always transparent and cannot be redefined");
        }
        if (_palette.count(key) != 0) {
            Fail(lineNumber, std::string("palette character '") + key + "' is defined twice");
        }
        // ReadLine lets only entries with a value through, so this search always finds a
        // character.
        std::string hex = line.substr(line.find_first_not_of(" \t", 1));
        if (!hex.empty() && hex[0] == '#') {
            hex.erase(0, 1);
        }
        bool digitsOnly = hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        // Both checks guard stoul, which would accept a sign or a 0x prefix and throw its own
        // exception on other bad text.
        if (!digitsOnly || (hex.size() != 6 && hex.size() != 8)) {
            Fail(lineNumber, "colour of '" + std::string(1, key) + "' must be RRGGBB or RRGGBBAA hex, got \"" + hex + "\"");
        }
        uint32_t value = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
        // Six digits are opaque: ff8000 becomes 0xff8000ff. Eight already end in alpha and stay as
        // written.
        _palette[key] = hex.size() == 6 ? (value << 8) | 0xffu : value;
    }

    void ReadRow(const std::string& row, int lineNumber)
    {
        Frame& frame = _frames.back();
        for (size_t column = 0; column < row.size(); ++column) {
            if (_palette.count(row[column]) == 0) {
                Fail(lineNumber, "unknown palette character '" + std::string(1, row[column]) + "' in column " +
                                     std::to_string(column + 1));
            }
        }
        if (!frame.rows.empty() && row.size() != frame.rows.front().size()) {
            Fail(lineNumber, "row is " + std::to_string(row.size()) + " pixels wide, the rows above are " +
                                 std::to_string(frame.rows.front().size()));
        }
        frame.rows.push_back(row);
    }

    PixelArtImage Finish(int lastLine) const
    {
        // Guards the front() calls below. An empty first frame is reported here, later ones in the
        // loop.
        if (_frames.empty() || _frames.front().rows.empty()) {
            Fail(lastLine, "no pixel rows");
        }
        const Frame& first = _frames.front();
        int frameWidth = static_cast<int>(first.rows.front().size());
        int frameHeight = static_cast<int>(first.rows.size());
        for (const Frame& frame : _frames) {
            if (frame.rows.empty()) {
                Fail(frame.firstLine, "frame has no pixel rows");
            }
            // ReadRow has made the rows of a frame equally wide, so the first one speaks for all.
            if (static_cast<int>(frame.rows.front().size()) != frameWidth ||
                static_cast<int>(frame.rows.size()) != frameHeight) {
                Fail(frame.firstLine, "frame is " + std::to_string(frame.rows.front().size()) + "x" +
                                          std::to_string(frame.rows.size()) + ", the first frame is " +
                                          std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
            }
        }

        PixelArtImage image;
        image.frameCount = static_cast<int>(_frames.size());
        // Two frames 3 wide at scale 4 make a strip of 3 * 2 * 4 = 24. In the loops, frame 1 at x
        // = 5 writes column 12 + 5 = 17 from source column 5 / 4 = 1.
        image.width = frameWidth * image.frameCount * _scale;
        image.height = frameHeight * _scale;
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int f = 0; f < image.frameCount; ++f) {
            for (int y = 0; y < image.height; ++y) {
                const std::string& row = _frames[f].rows[y / _scale];
                for (int x = 0; x < frameWidth * _scale; ++x) {
                    int outX = f * frameWidth * _scale + x;
                    // at() finds each character, since ReadRow refused unknown ones and entries
                    // are never removed.
                    image.pixels[static_cast<size_t>(y) * image.width + outX] = _palette.at(row[x / _scale]);
                }
            }
        }
        return image;
    }

    std::string _fileName;
    Section _section = Section::None;
    std::map<char, uint32_t> _palette;
    std::vector<Frame> _frames;
    int _scale = 1;
};

}  // namespace ka
