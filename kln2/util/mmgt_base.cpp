#include "kln2/util/mmgt_base.h"

QTW_MMgt_Base_Handle QTW_MMgt_Base::this_handle() const { return QTW_MMgt_Base_Handle(this); }

void QTW_MMgt_Base::on_delete() const { delete this; }

QTW_MMgt_Base_Handle::QTW_MMgt_Base_Handle(const QTW_MMgt_Base* p)
    : ptr_(p ? const_cast<QTW_MMgt_Base*>(p) : null_marker())
{
    BeginScope();
}

QTW_MMgt_Base_Handle::QTW_MMgt_Base_Handle(const QTW_MMgt_Base_Handle& other) : ptr_(other.ptr_)
{
    BeginScope();
}

QTW_MMgt_Base_Handle& QTW_MMgt_Base_Handle::operator=(const QTW_MMgt_Base_Handle& other)
{
    if (&other != this)
        Assign(other.ptr_);
    return *this;
}

QTW_MMgt_Base_Handle& QTW_MMgt_Base_Handle::operator=(const QTW_MMgt_Base* p)
{
    Assign(p);
    return *this;
}

void QTW_MMgt_Base_Handle::Assign(const QTW_MMgt_Base* p)
{
    // Take the new object first, so that assigning the one already held
    // never lets its count reach 0.
    QTW_MMgt_Base_Handle taken(p);
    QTW_MMgt_Base* old = ptr_;
    ptr_ = taken.ptr_;
    taken.ptr_ = old;
}

void QTW_MMgt_Base_Handle::BeginScope()
{
    if (!IsNull())
        ++ptr_->count_;
}

void QTW_MMgt_Base_Handle::EndScope()
{
    if (IsNull())
        return;
    QTW_MMgt_Base* p = ptr_;
    ptr_ = null_marker();
    if (--p->count_ == 0)
        p->on_delete();
}
