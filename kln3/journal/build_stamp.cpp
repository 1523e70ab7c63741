#include "kln3/journal/build_stamp.h"

const char* KLN3_build_date()
{
    return __DATE__;
}

const char* KLN3_build_time()
{
    return __TIME__;
}
