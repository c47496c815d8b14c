#pragma once

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>

// Real files and folders in a fresh temporary folder, named by native byte
// paths relative to its root (names need not be valid UTF-8), and a state
// folder of their own for the batch engine's journal and undo record.
class ScratchTree {
public:
  // `inMemory`: the tree too goes to the memory file system where there is one
  // (for tests that run thousands of renames and care for no disk).
  explicit ScratchTree(bool inMemory = false);
  // Removes the tree by its bytes (QTemporaryDir cannot reach names that are
  // not UTF-8).
  ~ScratchTree();

  QByteArray root() const { return m_root; }
  QString stateDir() const { return m_state.path(); }
  // The full path of `relative`.
  QByteArray path(const QByteArray &relative) const { return m_root + '/' + relative; }
  // Creates the file (and its folders) holding `content`; returns its full path.
  QByteArray file(const QByteArray &relative, const QByteArray &content);
  // Creates the folder (and its parents); returns its full path.
  QByteArray folder(const QByteArray &relative);
  bool exists(const QByteArray &relative) const;
  QByteArray read(const QByteArray &relative) const; // "<missing>" when unreadable

  // Every file below the root: relative path -> content; every folder maps to
  // "<folder>".
  QMap<QByteArray, QByteArray> inventory() const;

private:
  QTemporaryDir m_dir;
  QTemporaryDir m_state; // beside the tree, not in it
  QByteArray m_root;
};
