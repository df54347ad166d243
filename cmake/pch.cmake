# One precompiled header for every target: the Qt headers dominate compile time.
add_library(quintora_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(quintora_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_precompile_headers(quintora_pch PUBLIC
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QVariant>
  <QtCore/QDateTime>
  <QtCore/QObject>
  <QtWidgets/QWidget>
  <QtWidgets/QDialog>
  <QtSql/QSqlQuery>
  <functional>
  <memory>
  <optional>
  <stdexcept>
  <vector>)

# Every target links the same Qt libraries, so that the header is compiled with the same macros.
function(quintora_use_pch target)
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
  target_precompile_headers(${target} REUSE_FROM quintora_pch)
endfunction()
