#ifndef V6N_DEBUG_CHECKSUM_H
#define V6N_DEBUG_CHECKSUM_H

// The base of the engine's checksum records: counts and sums that
// characterise a state of the engine, written as a text block that opens
// with "[", the record's name and " start ", holds bracketed groups of
// values and closes with " end]", and read back from such a block.

#include <string>
#include <vector>

#include "v6n_export.h"

class V6N_API V6N_checksum {
public:
    explicit V6N_checksum(const char* name) : name_(name) {}
    virtual ~V6N_checksum();

    const char* name() const { return name_; }

protected:
    // The opening of the block: "[" name " start ".
    std::string open_block() const;
    // The closing of the block: " end]".
    static std::string close_block();
    // One group of values in brackets, separated by spaces.
    static void append_group(std::string& text, const std::vector<std::string>& values);
    static std::string format(int value);
    static std::string format(double value);
    // The pieces of a block between its '[' and ']' characters, without
    // the pieces that hold only white space.
    static std::vector<std::string> pieces(const std::string& text);

private:
    const char* name_;
};

#endif
