#include "kln3/api/rnv_rigid_set.h"

#include "kln3/api/rnv_data.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/solve/set_g_node.h"

namespace {

const KLN3_rnv_set_g_node_data* set_data(KLN3_set_g_node* set)
{
    return set->rnv_data()->set_g_node_data();
}

bool same_jiggle(KLN3_set_g_node* a, KLN3_set_g_node* b)
{
    return set_data(a)->jiggle_iterator_used().factor() == set_data(b)->jiggle_iterator_used().factor();
}

// The current transform of a set's geometry; the identity when the set has
// no geometry or the geometry has no transform in force.
KLN3_transform_3d current_transform(KLN3_set_g_node* set)
{
    const KLN3_geometry* geometry = set->geometry();
    const KLN3_transform_3d* t = geometry ? geometry->transform() : nullptr;
    return t ? *t : KLN3_transform_3d();
}

} // namespace

KLN3_rnv_rigid_set::KLN3_rnv_rigid_set(KLN3_kln3_globals& g, KLN3_set_g_node_stack& sets,
                                       KLN3_rnv_rigid_set_type type, KLN3_node_list* list)
    : KLN3_node(g, list, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_type(type)
{
    const int n = sets.size();
    if (n > 0)
        m_sets = new KLN3_set_g_node*[n];
    KLN3_set_g_node* set = nullptr;
    while (sets.pop(&set))
        m_sets[m_n_sets++] = set;
}

KLN3_rnv_rigid_set::~KLN3_rnv_rigid_set()
{
    delete[] m_sets;
}

void KLN3_rnv_rigid_set::erase()
{
    delete[] m_sets;
    m_sets = nullptr;
    m_n_sets = 0;
    KLN3_node::erase();
}

void KLN3_rnv_rigid_set::add_sets(const KLN3_set_g_node_stack& sets)
{
    const int n = sets.size();
    if (n == 0)
        return;
    KLN3_set_g_node** grown = new KLN3_set_g_node*[m_n_sets + n];
    for (int i = 0; i < m_n_sets; ++i)
        grown[i] = m_sets[i];
    for (int i = 0; i < n; ++i)
        grown[m_n_sets + i] = sets[i];
    delete[] m_sets;
    m_sets = grown;
    m_n_sets += n;
}

bool KLN3_rnv_rigid_set::includes(const KLN3_set_g_node* set) const
{
    for (int i = 0; i < m_n_sets; ++i)
        if (m_sets[i] == set)
            return true;
    return false;
}

bool KLN3_rnv_rigid_set::any_inside_super_set() const
{
    for (int i = 0; i < m_n_sets; ++i)
        if (m_sets[i]->inside_super_set())
            return true;
    return false;
}

bool KLN3_rnv_rigid_set::duplicate_jiggle() const
{
    for (int j = 1; j < m_n_sets; ++j) {
        if (m_sets[j]->inside_super_set())
            continue;
        for (int i = 0; i < j; ++i)
            if (same_jiggle(m_sets[i], m_sets[j]))
                return true;
    }
    return false;
}

bool KLN3_rnv_rigid_set::relatively_rigid(KLN3_kln3_globals& g, KLN3_set_g_node* a, KLN3_set_g_node* b)
{
    if (a->fixed_status() == 5 || b->fixed_status() == 5)
        return false;
    // The transforms of solving.
    KLN3_temp_apply_transforms solving(g, static_cast<KLN3_at_status>(2));
    const KLN3_transform_3d ta = current_transform(a);
    const KLN3_transform_3d tb = current_transform(b);
    return ta.am_i_identical(g, &tb, true);
}

bool KLN3_rnv_rigid_set::relatively_rigid(KLN3_set_g_node* set, bool* duplicate) const
{
    *duplicate = false;
    for (int i = 0; i < m_n_sets; ++i) {
        KLN3_set_g_node* member = m_sets[i];
        if (member == set || member->inside_super_set())
            continue;
        if (!relatively_rigid(kln3_globals(), member, set))
            return false;
        if (!*duplicate && set_data(member)->use_saved_jiggle() && same_jiggle(member, set))
            *duplicate = true;
    }
    return true;
}

template <typename Keep>
void KLN3_rnv_rigid_set::keep_only(Keep keep)
{
    int n = 0;
    for (int i = 0; i < m_n_sets; ++i)
        if (keep(m_sets[i]))
            ++n;
    KLN3_set_g_node** kept = n > 0 ? new KLN3_set_g_node*[n] : nullptr;
    int k = 0;
    for (int i = 0; i < m_n_sets; ++i)
        if (keep(m_sets[i]))
            kept[k++] = m_sets[i];
    delete[] m_sets;
    m_sets = kept;
    m_n_sets = n;
}

void KLN3_rnv_rigid_set::remove_flagged(const KLN3_flag& flag)
{
    keep_only([&flag](KLN3_set_g_node* s) { return !s->flag(flag); });
}

void KLN3_rnv_rigid_set::remove_not_flagged(const KLN3_flag& flag)
{
    keep_only([&flag](KLN3_set_g_node* s) { return s->flag(flag); });
}

void KLN3_rnv_rigid_set::remove_not_fixed()
{
    keep_only([](KLN3_set_g_node* s) { return set_data(s)->fixed(); });
}

void KLN3_rnv_rigid_set::separate_stacks(KLN3_set_g_node_stack& first, KLN3_set_g_node_stack& second) const
{
    bool shared = false;
    for (int i = 0; i < m_n_sets && !shared; ++i) {
        if (m_sets[i]->inside_super_set())
            continue;
        for (int j = i + 1; j < m_n_sets && !shared; ++j)
            shared = !m_sets[j]->inside_super_set() && same_jiggle(m_sets[i], m_sets[j]);
    }
    KLN3_set_g_node_stack& target = shared ? second : first;
    for (int i = 0; i < m_n_sets; ++i)
        target.push(m_sets[i]);
}

bool KLN3_rnv_rigid_set::stack_not_relatively_rigid(KLN3_set_g_node_stack& out) const
{
    // The group of member i: i itself and every later member inside a super
    // set or moving with i. The first largest group is chosen.
    int chosen_start = -1;
    int chosen_size = 0;
    for (int i = 0; i < m_n_sets; ++i) {
        int size = 1;
        for (int j = i + 1; j < m_n_sets; ++j)
            if (m_sets[j]->inside_super_set() || relatively_rigid(kln3_globals(), m_sets[i], m_sets[j]))
                ++size;
        if (chosen_start < 0 || size > chosen_size) {
            chosen_start = i;
            chosen_size = size;
        }
    }
    if (chosen_start >= 0 && chosen_size < m_n_sets) {
        KLN3_set_g_node* head = m_sets[chosen_start];
        for (int j = 0; j < m_n_sets; ++j) {
            KLN3_set_g_node* member = m_sets[j];
            const bool in_group = j == chosen_start ||
                                  (j > chosen_start && (member->inside_super_set() ||
                                                        relatively_rigid(kln3_globals(), head, member)));
            if (!in_group)
                out.push(member);
        }
    }
    return out.empty();
}
