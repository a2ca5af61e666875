-- The class's lessons and exams on the school's PostgreSQL server.
--
-- Applied by the database's owner (a role that may create roles), once at set-up and again after
-- each new version of Tecleon; every step checks what is already there, so applying it again
-- upgrades without touching the records:
--
--     psql -v ON_ERROR_STOP=1 -d DATABASE -f aula.sql
--
-- A login granted tecleon_alumno is a learner: it adds and reads only its own records. A login
-- granted tecleon_profesor is a teacher: it reads the whole class. Rows are keyed on the login that
-- sent them (session_user, which SET ROLE cannot change), never on anything the client says.

BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tecleon_alumno') THEN
        CREATE ROLE tecleon_alumno NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tecleon_profesor') THEN
        CREATE ROLE tecleon_profesor NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS tecleon;
REVOKE ALL ON SCHEMA tecleon FROM PUBLIC;
GRANT USAGE ON SCHEMA tecleon TO tecleon_alumno, tecleon_profesor;

-- One finished lesson or exam. The id is made by the learner's PC when the lesson ends, so a
-- record sent twice (a sync cut short) is recognised and kept once.
CREATE TABLE IF NOT EXISTS tecleon.records (
    id uuid PRIMARY KEY,
    login name NOT NULL DEFAULT session_user,
    learner_id uuid NOT NULL,
    learner_name text NOT NULL CHECK (length(learner_name) <= 200),
    finished_at timestamptz NOT NULL,
    pack smallint NOT NULL CHECK (pack BETWEEN 0 AND 9),
    lesson smallint NOT NULL CHECK (lesson BETWEEN 0 AND 99),
    file text NOT NULL CHECK (length(file) <= 1000),
    exam boolean NOT NULL,
    seconds integer NOT NULL CHECK (seconds >= 0),
    ppm integer NOT NULL CHECK (ppm >= 0),
    hits integer NOT NULL CHECK (hits >= 0),
    errors integer NOT NULL CHECK (errors >= 0),
    grade integer NOT NULL,
    text_chars integer NOT NULL DEFAULT 0 CHECK (text_chars >= 0),
    typed_markup text NOT NULL DEFAULT '' CHECK (length(typed_markup) <= 4000000),
    received_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (id, login)
);
-- Added after the first version: what the exam gave to copy, shown above the typed text.
ALTER TABLE tecleon.records ADD COLUMN IF NOT EXISTS original_text text NOT NULL DEFAULT ''
    CHECK (length(original_text) <= 4000000);
CREATE INDEX IF NOT EXISTS records_by_login ON tecleon.records (login, finished_at);

-- A record's key sums, one row per character asked for (Windows-1252 code).
CREATE TABLE IF NOT EXISTS tecleon.record_keys (
    record_id uuid NOT NULL,
    login name NOT NULL DEFAULT session_user,
    ch smallint NOT NULL CHECK (ch BETWEEN 1 AND 255),
    hits integer NOT NULL CHECK (hits >= 0),
    misses integer NOT NULL CHECK (misses >= 0),
    interval_ms bigint NOT NULL CHECK (interval_ms >= 0),
    timed_keys integer NOT NULL CHECK (timed_keys >= 0),
    PRIMARY KEY (record_id, ch),
    -- Key rows can only hang from a record of the same login.
    FOREIGN KEY (record_id, login) REFERENCES tecleon.records (id, login)
);

ALTER TABLE tecleon.records ENABLE ROW LEVEL SECURITY;
ALTER TABLE tecleon.record_keys ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS learner_reads_own ON tecleon.records;
DROP POLICY IF EXISTS learner_adds_own ON tecleon.records;
DROP POLICY IF EXISTS teacher_reads_class ON tecleon.records;
CREATE POLICY learner_reads_own ON tecleon.records FOR SELECT TO tecleon_alumno
    USING (login = session_user);
CREATE POLICY learner_adds_own ON tecleon.records FOR INSERT TO tecleon_alumno
    WITH CHECK (login = session_user);
CREATE POLICY teacher_reads_class ON tecleon.records FOR SELECT TO tecleon_profesor
    USING (true);

DROP POLICY IF EXISTS learner_reads_own ON tecleon.record_keys;
DROP POLICY IF EXISTS learner_adds_own ON tecleon.record_keys;
DROP POLICY IF EXISTS teacher_reads_class ON tecleon.record_keys;
CREATE POLICY learner_reads_own ON tecleon.record_keys FOR SELECT TO tecleon_alumno
    USING (login = session_user);
CREATE POLICY learner_adds_own ON tecleon.record_keys FOR INSERT TO tecleon_alumno
    WITH CHECK (login = session_user);
CREATE POLICY teacher_reads_class ON tecleon.record_keys FOR SELECT TO tecleon_profesor
    USING (true);

REVOKE ALL ON tecleon.records, tecleon.record_keys FROM PUBLIC;
GRANT SELECT, INSERT ON tecleon.records, tecleon.record_keys TO tecleon_alumno;
GRANT SELECT ON tecleon.records, tecleon.record_keys TO tecleon_profesor;

COMMIT;
