-- The studio's tables, run on every shard (studio.sh and the collector's tests do it).
-- Written for ClickHouse 18.16 (Debian 12's) and current servers alike: no DateTime64 (the
-- milliseconds are a column of their own), no LowCardinality.
CREATE DATABASE IF NOT EXISTS quib;

-- One shard's records. (session, seq) names a record once across all devices: a batch the
-- collector stored twice collapses to one row at a merge, and every query reads FINAL.
CREATE TABLE IF NOT EXISTS quib.analytics_local (
    app      String,
    version  String,
    device   FixedString(32),
    session  FixedString(32),
    seq      UInt64,
    time     DateTime,
    ms       UInt16,
    kind     Enum8('event' = 1, 'user_property' = 2, 'ad_revenue' = 3),
    name     String,
    scene    String,
    params   String,
    received DateTime DEFAULT now()
) ENGINE = ReplacingMergeTree
PARTITION BY toYYYYMM(time)
ORDER BY (session, seq);

-- All shards as one table; a session's records all go to one shard.
CREATE TABLE IF NOT EXISTS quib.analytics AS quib.analytics_local
ENGINE = Distributed(quib, quib, analytics_local, cityHash64(session));
