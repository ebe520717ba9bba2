-- The suite's tables that this program reads and writes, for the embedded
-- SQLite database (the demo folder and the tests). On SQL Server these tables
-- belong to the suite's own database. No keys: a parameter name may occur on
-- more than one row.

CREATE TABLE IF NOT EXISTS pos_sys_parameter (
  vch_parameter VARCHAR(60) NOT NULL,
  vch_value     VARCHAR(255),
  vch_explain   VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS sn_sys_parameter (
  vch_parameter VARCHAR(60) NOT NULL,
  vch_value     VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS sys_system (
  sys_var_id    VARCHAR(60) NOT NULL,
  sys_var_name  VARCHAR(120),
  sys_var_value VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS pos_bt_company (
  ch_branchno CHAR(10) NOT NULL
);
