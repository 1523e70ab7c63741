#include "kln3/analysis/type_class_codes.h"

namespace {

constexpr int table_codes[KLN3_n_types_tables] = {1,   32,   65,   195, 4289, 2048, 129, 34, 67,
                                                  329, 199,  513,  1089, 8192, 17,  81,  0xc000, 0x10000};

} // namespace

int KLN3_g_comp_table_index(int code)
{
    switch (code) {
    case 1:
        return 0;
    case 32:
        return 1;
    case 64:
    case 65:
        return 2;
    case 192:
    case 193:
    case 194:
    case 195:
        return 3;
    case 4096:
    case 4289:
        return 4;
    case 2048:
    case 2176:
    case 2177:
        return 5;
    case 128:
    case 129:
        return 6;
    case 34:
        return 7;
    case 66:
    case 67:
        return 8;
    case 256:
    case 264:
    case 320:
    case 321:
    case 328:
    case 329:
        return 9;
    case 198:
    case 199:
        return 10;
    case 512:
    case 513:
        return 11;
    case 1024:
    case 1089:
        return 12;
    case 8192:
    case 8193:
        return 13;
    case 17:
        return 14;
    case 81:
        return 15;
    case 0x4000:
    case 0x8000:
    case 0xc000:
        return 16;
    case 0x10000:
        return 17;
    default:
        return -1;
    }
}

int KLN3_table_index_g_comp(int index)
{
    return index >= 0 && index < KLN3_n_types_tables ? table_codes[index] : 0;
}

bool KLN3_g_comp_contains(int a, int b)
{
    switch (a) {
    case 32:
        return false;
    case 65:
    case 81:
    case 195:
    case 2048:
    case 2177:
    case 4289:
        return b == 32;
    default:
        return true;
    }
}
