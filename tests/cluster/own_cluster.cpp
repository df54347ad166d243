/*
 * Runs the service scripts on one temporary directory, which is the state they share with this
 * class: a node's number picks its subdirectory, where its pid file and log are read. Freezing and
 * thawing bypass the scripts and signal the process directly.
 */
#include "tests/cluster/own_cluster.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>

OwnCluster::OwnCluster() { runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("start"), dir_.path()}); }

OwnCluster::~OwnCluster() {
  // An exception leaving a destructor would end the whole test program, so a failed stop becomes a
  // test failure. The directory is removed only after this body, when the stops have been tried.
  try {
    if (proxied_)
      runServiceScript(QStringLiteral("haproxy.py"), {QStringLiteral("stop"), proxyDir()});
    runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("stop"), dir_.path()});
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

QString OwnCluster::proxyDir() const { return dir_.filePath(QStringLiteral("proxy")); }

void OwnCluster::startProxy(int writer) {
  // Set before the script runs, so that a start failing halfway is still followed by a stop.
  proxied_ = true;
  runServiceScript(QStringLiteral("haproxy.py"), {QStringLiteral("start"), proxyDir(), QStringLiteral("--cluster"),
                                                  dir_.path(), QStringLiteral("--writer"), QString::number(writer)});
}

MariaDbServer OwnCluster::proxy() const { return serverIn(proxyDir()); }

void OwnCluster::kill(int node) {
  runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("kill"), dir_.path(), QString::number(node)});
}

void OwnCluster::freeze(int node) { signal(node, SIGSTOP); }
void OwnCluster::thaw(int node) { signal(node, SIGCONT); }

void OwnCluster::signal(int node, int number) {
  QFile pidFile(dir_.filePath(QStringLiteral("node%1/mariadb.pid").arg(node)));
  ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly)) << "node " << node << " has no pid file";
  // The leading :: picks the system call over the member kill.
  ASSERT_EQ(::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), number), 0);
}

void OwnCluster::rejoin(int node) {
  runServiceScript(QStringLiteral("galera.py"), {QStringLiteral("rejoin"), dir_.path(), QString::number(node)});
}

MariaDbServer OwnCluster::node(int number) const { return clusterNodeIn(dir_.path(), number); }

QString OwnCluster::log(int node) const {
  QFile file(dir_.filePath(QStringLiteral("node%1/node.log").arg(node)));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
