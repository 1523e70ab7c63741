#ifndef KLN2_UTIL_RBTREE_H
#define KLN2_UTIL_RBTREE_H

// An ordered map kept balanced as a red-black tree: keys compare with
// operator<, a new key goes in as a leaf and the tree is rebalanced by
// recolouring and rotations, and a lookup walks from the root. Deleting the
// tree deletes every node with its key. Not synchronised.

template <class K, class V>
class QTW_rbtree {
public:
    QTW_rbtree() = default;
    QTW_rbtree(const QTW_rbtree&) = delete;
    QTW_rbtree& operator=(const QTW_rbtree&) = delete;
    virtual ~QTW_rbtree() { free_all(); }

    // Inserts key -> value. An existing key gets the new value when
    // `overwrite` is set and keeps its value otherwise. True when the key
    // was new.
    bool insert(const K& key, const V& value, bool overwrite = true) {
        node* parent = nullptr;
        node* cur = root_;
        while (cur != nullptr) {
            parent = cur;
            if (key < cur->key) {
                cur = cur->left;
            } else if (cur->key < key) {
                cur = cur->right;
            } else {
                if (overwrite)
                    cur->value = value;
                return false;
            }
        }
        node* n = new node{key, value, red, nullptr, nullptr, parent};
        if (parent == nullptr)
            root_ = n;
        else if (key < parent->key)
            parent->left = n;
        else
            parent->right = n;
        ++size_;
        rebalance(n);
        return true;
    }

    // True and the value when the key is present.
    bool find(const K& key, V* value) const {
        const node* cur = root_;
        while (cur != nullptr) {
            if (key < cur->key) {
                cur = cur->left;
            } else if (cur->key < key) {
                cur = cur->right;
            } else {
                if (value != nullptr)
                    *value = cur->value;
                return true;
            }
        }
        return false;
    }

    int size() const { return size_; }
    bool empty() const { return root_ == nullptr; }

    // Number of black nodes on every path from the root to a leaf, or -1
    // when the red-black rules are broken (a red node with a red child,
    // unequal black heights, a red root).
    int black_height() const {
        if (root_ != nullptr && root_->colour == red)
            return -1;
        return black_height(root_);
    }

private:
    enum colour_t { black = 1, red = 0 };
    struct node {
        K key;
        V value;
        colour_t colour;
        node* left;
        node* right;
        node* parent;
    };

    static int black_height(const node* n) {
        if (n == nullptr)
            return 1;
        if (n->colour == red && ((n->left != nullptr && n->left->colour == red) ||
                                 (n->right != nullptr && n->right->colour == red)))
            return -1;
        const int l = black_height(n->left);
        const int r = black_height(n->right);
        if (l < 0 || r < 0 || l != r)
            return -1;
        return l + (n->colour == black ? 1 : 0);
    }

    void rotate_left(node* x) {
        node* y = x->right;
        x->right = y->left;
        if (y->left != nullptr)
            y->left->parent = x;
        y->parent = x->parent;
        if (x->parent == nullptr)
            root_ = y;
        else if (x == x->parent->left)
            x->parent->left = y;
        else
            x->parent->right = y;
        y->left = x;
        x->parent = y;
    }

    void rotate_right(node* x) {
        node* y = x->left;
        x->left = y->right;
        if (y->right != nullptr)
            y->right->parent = x;
        y->parent = x->parent;
        if (x->parent == nullptr)
            root_ = y;
        else if (x == x->parent->right)
            x->parent->right = y;
        else
            x->parent->left = y;
        y->right = x;
        x->parent = y;
    }

    void rebalance(node* n) {
        while (n != root_ && n->parent->colour == red) {
            node* p = n->parent;
            node* g = p->parent;
            if (p == g->left) {
                node* uncle = g->right;
                if (uncle != nullptr && uncle->colour == red) {
                    p->colour = black;
                    uncle->colour = black;
                    g->colour = red;
                    n = g;
                } else {
                    if (n == p->right) {
                        n = p;
                        rotate_left(n);
                        p = n->parent;
                    }
                    p->colour = black;
                    g->colour = red;
                    rotate_right(g);
                }
            } else {
                node* uncle = g->left;
                if (uncle != nullptr && uncle->colour == red) {
                    p->colour = black;
                    uncle->colour = black;
                    g->colour = red;
                    n = g;
                } else {
                    if (n == p->left) {
                        n = p;
                        rotate_right(n);
                        p = n->parent;
                    }
                    p->colour = black;
                    g->colour = red;
                    rotate_left(g);
                }
            }
        }
        root_->colour = black;
    }

    // Deletes the nodes without recursion: each step removes a leaf.
    void free_all() {
        node* cur = root_;
        while (cur != nullptr) {
            if (cur->left != nullptr) {
                cur = cur->left;
            } else if (cur->right != nullptr) {
                cur = cur->right;
            } else {
                node* parent = cur->parent;
                if (parent != nullptr) {
                    if (parent->left == cur)
                        parent->left = nullptr;
                    else
                        parent->right = nullptr;
                }
                delete cur;
                cur = parent;
            }
        }
        root_ = nullptr;
        size_ = 0;
    }

    node* root_ = nullptr;
    int size_ = 0;
};

#endif
