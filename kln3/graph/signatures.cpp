#include "kln3/graph/signatures.h"

#include <algorithm>

void KLN3_solve_signature::reset()
{
    std::fill(words_, words_ + n_words, 0);
    words_[0] = 7;
}

void KLN3_solve_signature::combine(const KLN3_solve_signature& p)
{
    for (int i = 1; i < n_words; ++i)
        words_[i] = i == 7 ? std::max(words_[i], p.words_[i]) : words_[i] + p.words_[i];
}

void KLN3_solve_signature::output(void (*f)(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                            int, int, int, int)) const
{
    if (!f)
        return;
    const int* s = words_;
    f(s[0], s[1], s[2], s[3], s[4], s[5] + s[6], s[7], s[8], s[9], s[5], s[10], s[11], s[12], s[13], s[14], s[15],
      s[16], s[17], s[18]);
}

KLN3_signature_data::KLN3_signature_data()
{
    std::fill(words_, words_ + n_words, 0);
    words_[0] = 1;
}

void KLN3_signature_data::add(const KLN3_signature_data& other)
{
    for (int i = 1; i < n_words; ++i)
        words_[i] += other.words_[i];
}

void KLN3_transform_signature::clear()
{
    std::fill(words_, words_ + n_words, 0);
    words_[0] = 1;
    words_[1] = n_words;
}

KLN3_transform_signature& KLN3_transform_signature::operator+=(const KLN3_transform_signature& other)
{
    for (int i = 2; i < n_words; ++i)
        words_[i] += other.words_[i];
    return *this;
}

void KLN3_transform_signature::output(void (*f)(int*)) const
{
    if (!f)
        return;
    int copy[n_words];
    std::copy(words_, words_ + n_words, copy);
    f(copy);
}
