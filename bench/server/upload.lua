-- uploadCreature: a new creature id on every request, under one signed-in account.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local head = "hash=" .. os.getenv("BENCH_HASH") .. "&id="
local tail = "&author=" .. os.getenv("BENCH_AUTHOR") .. "&data=" .. os.getenv("BENCH_DATA") ..
  "&min_version=1&game=ZR3&platform=MOB&serverAction=uploadCreature&session=" .. os.getenv("BENCH_SESSION")

local hex = "0123456789abcdef"
local counter = 0
function setup(thread)
  counter = counter + 1
  thread:set("prefix", string.format("%08x", counter))
end
local sequence = 0
function request()
  sequence = sequence + 1
  -- A thread prefix and a counter: ids never repeat within a run.
  local id = prefix .. string.format("%08x", math.random(0, 0x7fffffff)) .. string.format("%016x", sequence)
  return wrk.format(nil, nil, nil, head .. id .. tail)
end
