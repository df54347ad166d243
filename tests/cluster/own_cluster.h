#pragma once

#include "tests/support/services.h"

#include <QString>
#include <QTemporaryDir>

// A three-node cluster of one test alone, started by scripts/services/galera.py: killing or
// freezing one of the shared cluster's nodes would stall every case running beside it until
// the others noticed. Optionally with HAProxy in front (haproxy.py). Everything it started
// is stopped when it goes, also when the test failed.
class OwnCluster {
public:
  OwnCluster();
  ~OwnCluster();
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;

  // The proxy in front of the nodes, `writer` the one it sends every connection to while up.
  void startProxy(int writer);
  MariaDbServer proxy() const;

  void kill(int node);
  // The node stops answering (SIGSTOP) with its connections open, or goes on (SIGCONT).
  void freeze(int node);
  void thaw(int node);
  void rejoin(int node);
  MariaDbServer node(int number) const;
  QString log(int node) const;

private:
  void signal(int node, int number);
  QString proxyDir() const;

  QTemporaryDir dir_;
  bool proxied_ = false;
};
