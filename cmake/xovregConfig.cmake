# find_package(xovreg CONFIG): the imported targets xovreg::n_func (the
# device library with gfunc, gefunc and the port map) and xovreg::QDUtils.
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Core Gui Widgets Sql PrintSupport)
include(${CMAKE_CURRENT_LIST_DIR}/xovregTargets.cmake)
