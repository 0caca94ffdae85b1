-- x
CREATE DATABASE 'x.fdb'